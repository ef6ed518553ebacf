/*
 * Asks the engine to ready pictures and popup templates ahead of their use. Start takes the
 * picture bundles named in the manifest and then the popup bundle, while StartPicture and
 * ForgetPictures deal with a single bundle. All three open bundles through Prepare, which runs its
 * callback only when the bundle is there.
 */
#include "ui/screen_preparation.h"

#include "data/assets/asset_bundle_controller.h"
#include "data/assets/resource_manager.h"
#include "engine/assets/bundle.h"
#include "engine/assets/manifest.h"
#include "engine/assets/preparation.h"

namespace {

constexpr char kPopupBundle[] = "ui_popup";

void Prepare(const std::string& bundleName, const std::function<void(const engine::Bundle&)>& prepare)
{
    // Kept open, as the screens will load from it anyway.
    const Shared<LoadedAssetBundle> loaded = ResourceManager::Instance()->LoadAssetBundleData(bundleName, true);
    if (loaded && loaded->m_AssetBundle)
        prepare(*loaded->m_AssetBundle);
}

} // namespace

bool ScreenPreparation::IsScreenPictureBundle(std::string_view bundle)
{
    // The first name must match in full, the second is a prefix: "ui_texture_a" counts,
    // "ui_icon_a" does not.
    return bundle == "ui_icon" || bundle.starts_with("ui_texture");
}

void ScreenPreparation::Start()
{
    const Shared<engine::Manifest> manifest = AssetBundleController::Instance()->Manifest();
    // Without a manifest nothing is readied, the popups included.
    if (!manifest)
        return;
    for (const auto& [name, listing] : manifest->bundles) {
        if (IsScreenPictureBundle(name))
            Prepare(name, [](const engine::Bundle& bundle) { engine::Preparation::Pictures(bundle); });
    }
    Prepare(kPopupBundle, [](const engine::Bundle& bundle) {
        for (const engine::AssetEntry& entry : bundle.Entries()) {
            if (entry.Kind() == "Template")
                engine::Preparation::Template(entry.Name());
        }
    });
}

void ScreenPreparation::StartPicture(const std::string& bundle, const std::string& name)
{
    // Capturing by reference works because Prepare runs the callback before it returns.
    Prepare(bundle, [&](const engine::Bundle& opened) {
        if (const engine::AssetEntry* entry = opened.Find(name))
            engine::Preparation::Picture(*entry);
    });
}

void ScreenPreparation::ForgetPictures(const std::string& bundle)
{
    // Prepare would load a bundle that is not open, only to forget pictures it never had.
    if (ResourceManager::Instance()->IsBundleLoaded(bundle))
        Prepare(bundle, [](const engine::Bundle& opened) { engine::Preparation::Forget(opened); });
}

bool ScreenPreparation::IsDone()
{
    return engine::Preparation::IsDone();
}
