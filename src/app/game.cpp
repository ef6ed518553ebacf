/*
 * Puts the first content into the engine: the whole game through its Bootstrap scene, or a single
 * template or scene for viewing. Content that cannot be found raises engine::DataError, which main
 * prints before it returns 1. HoldsSavedData stands apart from these and only looks at the disk.
 */
#include "app/game.h"

#include "core/settings.h"
#include "data/assets/asset_bundle_controller.h"
#include "engine/device/desktop/desktop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_root.h"
#include "tools/path_maker/path_maker.h"
#include "ui/popup_base.h"

void StartGame()
{
    const Settings& settings = Settings::Current();
    engine::Desktop& desktop = engine::Desktop::Get();
    // These are set before the scene loads, because the Bootstrap controller asks the device for
    // its language as soon as it is created.
    desktop.system.language = settings.deviceLanguage;
    desktop.store.priceListAddress = settings.storePriceList;
    desktop.store.chargeAddress = settings.storeCharge;
    desktop.community.homeAddress = settings.communityAddress;

    if (!engine::Scenes::Load("Bootstrap"))
        throw engine::DataError{"the game's content is missing or damaged"};
}

bool HoldsSavedData(const std::filesystem::path& folder)
{
    // With an error code, a folder that is missing or cannot be opened gives an empty range rather
    // than an exception, so it counts as holding nothing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename() != "sandbox")
            return true;
    }
    return false;
}

void ShowTemplate(const std::string& name)
{
    AssetBundleController::Instance()->UsePackedBundles();
    const Ref<SceneObject> original = engine::Templates::Find(name);
    if (!original)
        throw engine::DataError{Format("there is no template named \"{0}\"", name)};

    Ref<SceneObject> parent;
    // A widget that brings no UIRoot of its own gets one above it on the UI layer. Everything else
    // is instantiated with a null parent.
    if (original->GetComponent<engine::Widget>() && !original->GetComponent<engine::UIRoot>()) {
        parent = SceneObject::Create("Screen");
        parent->layer = "UI";
        parent->AddComponent<engine::UIRoot>();
    }
    // A popup is shown as it stands once it has opened, and without the data that it would be given.
    if (const auto popup = engine::Instantiate(original, parent)->GetComponent<PopupBase>()) {
        // Factor 1 is the end of a tween, so the popup stands fully open at once.
        for (const Ref<engine::Tween>& tween : popup->tweenOpen)
            tween->SetFactor(1);
    }
}

void ShowScene(const std::string& name)
{
    AssetBundleController::Instance()->UsePackedBundles();
    PathMaker::AllowEditingIn(name);
    // Added, so that the managers that hold the bundles stay.
    if (!engine::Scenes::Load(name, engine::LoadMode::Additive))
        throw engine::DataError{Format("there is no scene named \"{0}\"", name)};
}
