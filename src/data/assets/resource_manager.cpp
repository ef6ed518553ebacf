/*
 * Turns a bundle name and an asset name into a loaded asset, opening bundles through
 * AssetBundleController and keeping the results in AssetPool. A synchronous load reserves the
 * bundle in the pool, opens it after its dependencies, asks the pool, and only then extracts and
 * adds the asset. `m_LoadedAssetBundles` counts the holds on each open bundle, and
 * `m_Dependencies` remembers which others were held for it, so that unloading gives back the same
 * holds. An empty result is logged and replaced by a default as it is handed out.
 */
#include "data/assets/resource_manager.h"

#include "core/debug.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/assets/asset_pool.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"
#include "engine/scene/templates.h"

using engine::AssetEntry;
using engine::AssetType;
using engine::Bundle;

ENGINE_REGISTER(ResourceManager)

namespace {

constexpr char kCategory[] = "[AssetBundle]";
constexpr char kNoBundle[] = "Can't Load AssetBundle {0} : {1}";

/// The name spelled out in a string that keeps its room, for a look-up that takes only a string.
const std::string& Spelled(std::string_view name)
{
    // The returned reference lasts only until the next call on the same thread, which overwrites
    // the string.
    thread_local std::string room;
    room.assign(name);
    return room;
}

/// `wanted` is void for whatever the bundle has under that name.
AnyAsset Extract(const Bundle& bundle, std::string_view name, const std::type_info& wanted)
{
    const bool anything = wanted == typeid(void);
    // Templates go first, so with `void` a name that is both a template and another asset gives
    // the template.
    if ((anything || wanted == typeid(SceneObject)) && bundle.Find("Template", name))
        return {.tree = engine::Templates::Find(std::string{name})};
    for (const auto& [id, type] : AssetType::All()) {
        // The id found is stored with the record because AnyAsset::As compares it: a record loaded
        // as one type comes back empty when asked for as another.
        if (const AssetEntry* entry = anything || id == wanted ? bundle.Find(type.kind, name) : nullptr)
            return {.record = entry->Load(id), .recordType = id};
    }
    return {};
}

} // namespace

Ref<SceneObject> ResourceManager::LoadPopup(const std::string& assetName, LoadedAssetType assetType)
{
    return LoadAssetFromAssetBundle<SceneObject>("ui_popup", assetName, assetType);
}

std::string ResourceManager::_OfLanguage(const std::string& bundleName)
{
    return Format("{0}/{1}", AssetBundleController::Instance()->CurrentLocalizationAssetBundlePrefix(), bundleName);
}

AnyAsset ResourceManager::_LoadBuiltIn(std::string_view path, const std::type_info& type)
{
    const AnyAsset asset = Extract(engine::Assets::BuiltIn(), path, type);
    // The second try uses the last part of the path: "ui/icons/star" is looked up whole and then
    // as "star". Without a slash, rfind gives npos, and adding one wraps to 0, so the whole name
    // is used again.
    return asset ? asset : Extract(engine::Assets::BuiltIn(), path.substr(path.rfind('/') + 1), type);
}

AnyAsset ResourceManager::_Load(std::string_view bundleName, std::string_view assetName, LoadedAssetType group,
                                const std::type_info& type)
{
    if (bundleName.empty() || assetName.empty()) {
        Debug::LogErrorFormat(kNoBundle, bundleName, assetName);
        return {};
    }
    Debug::LogFormat(kCategory, "Loading {0} : {1}", bundleName, assetName);
    // Comes before the look-up in the pool because it also reserves the bundle's container,
    // without which AddLoadedAsset would refuse the asset.
    const Shared<Bundle> bundle = LoadAssetBundleData(bundleName, false)->m_AssetBundle;
    const Ref<AssetPool> pool = AssetPool::Instance();
    if (pool->IsLoadedAsset(bundleName, assetName))
        return _OrDefault(pool->GetLoadedAsset(bundleName, assetName, group), bundleName, assetName, type);

    Debug::LogFormat(kCategory, "LoadAsset {0} : {1}", bundleName, assetName);
    // Asking the allocator costs milliseconds on a large heap, which only someone reading the log may spend.
    const bool showsMemory = engine::Log::Prints(engine::LogLevel::Info);
    const size_t before = showsMemory ? engine::HeapUsage().allocated : 0;
    AnyAsset asset;
    try {
        if (!bundle) {
            Debug::LogErrorFormat("LoadAsset assetBundle is null : {0} {1}", bundleName, assetName);
            throw engine::DataError(Format("The bundle {0} is not open", bundleName));
        }
        asset = Extract(*bundle, assetName, type);
    } catch (const engine::DataError& error) {
        // Takes back the reservation made above, then passes the error on. Callers must expect a
        // DataError here, whereas a name that the bundle lacks only gives an empty asset.
        pool->RollBackAssetContainer(std::string{bundleName});
        Debug::LogErrorFormat("Load Asset Exeception : {0} {1} \n{2}", bundleName, assetName, error.what());
        throw;
    }
    // The pool gets the asset as extracted, even when empty. The default goes only to the caller,
    // so it is never pooled in the asset's place.
    pool->AddLoadedAsset(std::string{bundleName}, std::string{assetName}, group, asset);

    if (showsMemory) {
        // Memory may have shrunk meanwhile, and these sizes are unsigned: 100 before and 80 after
        // gives 80 - 80 = 0 instead of wrapping round.
        const size_t after = engine::HeapUsage().allocated;
        Debug::Log(kCategory, Format("ResourceManager - Total allocated memory : {0} bytes, Loaded Asset size {1}",
                                     after, after - std::min(before, after)));
    }
    return _OrDefault(asset, bundleName, assetName, type);
}

Routine ResourceManager::_LoadAsync(LoadedAssetKey key, LoadedAssetType group, const std::type_info* type,
                                    Callback<const AnyAsset&> deliver)
{
    // Refers into `key`, which is taken by value so that it lives in the coroutine across the
    // waits.
    const std::string& bundleName = key.assetBundleName;
    if (AssetPool::Instance()->IsLoadedAsset(key)) {
        const AnyAsset pooled = AssetPool::Instance()->GetLoadedAsset(bundleName, key.assetName, group);
        // A pooled asset is delivered a frame later too, so `deliver` does not run before the
        // first wait.
        co_await engine::NextFrame();
        co_return deliver(_OrDefault(pooled, bundleName, key.assetName, *type));
    }
    if (!m_LoadedAssetBundles.contains(bundleName)) {
        const auto record = [this, bundleName](const Shared<Bundle>& bundle) {
            // Another load may have recorded the bundle during the wait. try_emplace then keeps
            // that entry with its count.
            m_LoadedAssetBundles.try_emplace(bundleName, Make<LoadedAssetBundle>({bundle}));
        };
        co_await AssetBundleController::Instance()->LoadBundleAsync(bundleName, {this, record});
    }
    co_await engine::NextFrame();

    // Looked up afresh, since the map can change during the waits. When the bundle is not open the
    // error is logged and `deliver` is not called.
    const auto open = m_LoadedAssetBundles.find(bundleName);
    if (open == m_LoadedAssetBundles.end() || !open->second->m_AssetBundle)
        co_return Debug::LogErrorFormat(kNoBundle, bundleName, key.assetName);
    const AnyAsset asset = Extract(*open->second->m_AssetBundle, key.assetName, *type);
    AssetPool::Instance()->AddLoadedAsset(bundleName, key.assetName, group, asset);
    deliver(_OrDefault(asset, bundleName, key.assetName, *type));
}

AnyAsset ResourceManager::_OrDefault(const AnyAsset& asset, std::string_view bundleName, std::string_view assetName,
                                     const std::type_info& type) const
{
    if (asset)
        return asset;
    Debug::LogErrorFormat("Can't load {0} : {1}", bundleName, assetName);
    return GetDefaultAsset(type);
}

AnyAsset ResourceManager::GetDefaultAsset(const std::type_info& type) const
{
    // Only textures have a default. Other types stay empty, so callers must check.
    return type == typeid(engine::Texture) ? AnyAsset{.record = GetDefaultTexture().Pointer(), .recordType = type}
                                           : AnyAsset{};
}

Shared<LoadedAssetBundle> ResourceManager::LoadAssetBundleData(std::string_view bundleName, bool noReserve)
{
    // Also for a bundle that is already open: a scene or a look-up by name opens one without reserving it.
    if (!noReserve)
        AssetPool::Instance()->ReserveAssetContainer(bundleName);

    // A bundle listed here already has its own hold and those on its dependencies, so loading
    // another asset from it takes no more.
    if (!m_Dependencies.contains(bundleName)) {
        const Shared<engine::Manifest> manifest = AssetBundleController::Instance()->Manifest();
        const std::vector<std::string> needed =
            manifest ? manifest->Of(Spelled(bundleName)).dependencies : std::vector<std::string>{};
        if (!needed.empty())
            m_Dependencies.insert_or_assign(std::string{bundleName}, needed);
        // Dependencies are opened before the bundle that needs them.
        for (const std::string& dependency : needed)
            _Hold(dependency);
        _Hold(bundleName);
    }
    return m_LoadedAssetBundles.find(bundleName)->second;
}

void ResourceManager::_Hold(std::string_view bundleName)
{
    if (const auto open = m_LoadedAssetBundles.find(bundleName); open != m_LoadedAssetBundles.end()) {
        ++open->second->m_ReferencedCount;
        return;
    }
    std::string name{bundleName};
    // A new entry starts with a count of one, which is this hold. It is kept even when the file
    // did not open, with an empty bundle that _Load checks for.
    Shared<LoadedAssetBundle> opened = Make<LoadedAssetBundle>({AssetBundleController::Instance()->LoadBundle(name)});
    m_LoadedAssetBundles.insert_or_assign(std::move(name), std::move(opened));
}

void ResourceManager::UnloadAssetBundle(const std::string& assetBundleName)
{
    // extract takes the entry out of the map but keeps its name and list alive for the releases
    // below.
    const auto entry = m_Dependencies.extract(assetBundleName);
    if (!entry)
        return;
    for (const std::string& dependency : entry.mapped())
        _Release(dependency);
    _Release(entry.key());
}

void ResourceManager::_Release(const std::string& bundleName)
{
    const auto open = m_LoadedAssetBundles.find(bundleName);
    // If two bundles need a third, its count is 2: unloading the first leaves 1, and unloading the
    // second gives 0 and drops it.
    if (open != m_LoadedAssetBundles.end() && --open->second->m_ReferencedCount == 0)
        m_LoadedAssetBundles.erase(open);
}

void ResourceManager::UnloadAssetBundleAll()
{
    // Drops the entries whatever their counts, so no holds remain to be given back afterwards.
    m_LoadedAssetBundles.clear();
    m_Dependencies.clear();
    engine::Assets::Unmount();
    engine::Templates::ReleaseAll();
}

bool ResourceManager::UnloadAsset(const std::string& bundleName, const std::string& assetName)
{
    return AssetPool::Instance()->ClearLoadedAsset(bundleName, assetName);
}

Routine ResourceManager::PrepareAssetFromAssetBundle(std::deque<PrepareAsset> queue)
{
    co_await engine::NextFrame();
    // Set only after the first wait, so until then a reader sees the counts of the previous run.
    totalPrepareCount = static_cast<int>(queue.size());
    currentPrepareCount = 0;
    for (const PrepareAsset& entry : queue) {
        try {
            // `void` takes whatever the bundle has under the name, as a queue entry carries no
            // type.
            _Load(entry.assetKey.assetBundleName, entry.assetKey.assetName, entry.assetType, typeid(void));
        } catch (const engine::DataError&) { // NOLINT(bugprone-empty-catch)
            // Logged already, and the loading screen must not hang on it.
        }
        co_await engine::NextFrame();
        // Counts failed entries too, so the count reaches the total. One entry is loaded per
        // frame, which lets the screen move in between.
        ++currentPrepareCount;
    }
    co_await engine::NextFrame();
}
