/*
 * Holds loaded assets by bundle and asset name, each with a type that decides when it is dropped.
 * A bundle has to be reserved before assets are added to it; when its last asset is cleared, or a
 * reservation is rolled back unused, the bundle itself is unloaded through ResourceManager. For a
 * change of scene, CheckPrepare gathers the assets wanted next, marks the loaded ones to be kept
 * and queues the others, which Prepare then loads.
 */
#include "data/assets/asset_pool.h"

#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "engine/base/memory.h"
#include "engine/scene/templates.h"

ENGINE_REGISTER(AssetPool)

bool AssetPool::IsLoadedAsset(std::string_view bundleName, std::string_view assetName) const
{
    const auto bundle = LoadedAssets.find(bundleName);
    return bundle != LoadedAssets.end() && bundle->second.contains(assetName);
}

AnyAsset AssetPool::GetLoadedAsset(std::string_view bundleName, std::string_view assetName, LoadedAssetType type)
{
    if (const auto bundle = LoadedAssets.find(bundleName); bundle != LoadedAssets.end()) {
        if (const auto found = bundle->second.find(assetName); found != bundle->second.end()) {
            LoadedAssetObject& entry = found->second;
            // The type only ever rises here, so a request with a lower type cannot shorten the
            // life of an asset that a higher one needs.
            entry.LoadedObjectType = std::max(entry.LoadedObjectType, type);
            return entry.LoadedObject;
        }
    }
    throw std::out_of_range(Format("{0} : {1} is not loaded", bundleName, assetName));
}

void AssetPool::ReserveAssetContainer(std::string_view bundleName)
{
    // The empty container is the reservation that AddLoadedAsset insists on. Reserving again
    // leaves the assets already there untouched.
    if (!LoadedAssets.contains(bundleName))
        LoadedAssets.try_emplace(std::string{bundleName});
}

std::vector<Ref<SceneObject>> AssetPool::LoadedTemplates(const std::string& bundleName) const
{
    std::vector<Ref<SceneObject>> templates;
    if (const auto bundle = LoadedAssets.find(bundleName); bundle != LoadedAssets.end()) {
        for (const auto& [name, asset] : bundle->second) {
            if (asset.LoadedObject.tree)
                templates.push_back(asset.LoadedObject.tree);
        }
    }
    return templates;
}

void AssetPool::RollBackAssetContainer(const std::string& bundleName)
{
    if (!LoadedAssets.contains(bundleName))
        Debug::LogError("Asset Pool No Reserved - RollBackAssetContainer");
    else if (LoadedAssets[bundleName].empty())
        _UnloadAssetBundle(bundleName);
}

void AssetPool::AddLoadedAsset(const std::string& bundleName, const std::string& assetName, LoadedAssetType type,
                               AnyAsset asset)
{
    if (!LoadedAssets.contains(bundleName))
        return Debug::LogErrorFormat("Asset Pool No Reserved - {0}, {1}", bundleName, assetName);
    auto& assets = LoadedAssets[bundleName];
    // An asset that is already there is replaced only by one of a higher type; with an equal or
    // lower type the first one stays.
    if (!assets.contains(assetName) || assets.at(assetName).LoadedObjectType < type)
        assets.insert_or_assign(assetName, LoadedAssetObject{type, std::move(asset)});
}

bool AssetPool::ClearLoadedAsset(const std::string& bundleName, const std::string& assetName)
{
    if (!IsLoadedAsset(bundleName, assetName))
        return false;
    auto& assets = LoadedAssets[bundleName];
    // The extract takes the entry out of the map and gives access to it once more, to see whether
    // a template has to be released as well.
    if (assets.extract(assetName).mapped().LoadedObject.tree)
        engine::Templates::Release(assetName);
    if (assets.empty())
        _UnloadAssetBundle(bundleName);
    return true;
}

void AssetPool::ClearLoadedAssetByType(LoadedAssetType mask)
{
    // Collected first, because ClearLoadedAsset erases from both maps and would break the
    // iteration.
    std::vector<LoadedAssetKey> removeQueue;
    for (const auto& [bundleName, assets] : LoadedAssets) {
        for (const auto& [assetName, entry] : assets) {
            // An entry goes only when its type has no bit outside the mask. With mask 011, type
            // 001 goes and type 100 stays, and so does 101.
            if ((static_cast<int>(entry.LoadedObjectType) & ~static_cast<int>(mask)) == 0)
                removeQueue.push_back({bundleName, assetName});
        }
    }
    for (const auto& [bundleName, assetName] : removeQueue)
        ClearLoadedAsset(bundleName, assetName);
}

void AssetPool::ClearSceneLoadedAsset()
{
    using enum LoadedAssetType;
    for (const LoadedAssetType group : {CommonAsset, OutGameAsset, InGameAsset, MaintainAsset})
        ClearLoadedAssetByType(group);
}

void AssetPool::ClearMaintainAsset()
{
    for (auto& [bundleName, assets] : LoadedAssets) {
        for (auto& [assetName, entry] : assets) {
            // Takes back the marks of the previous preparation, so that those assets can be
            // cleared as common ones unless they are marked again.
            if (entry.LoadedObjectType == LoadedAssetType::MaintainAsset)
                entry.LoadedObjectType = LoadedAssetType::CommonAsset;
        }
    }
}

void AssetPool::GCCollect(LoadedAssetType mask)
{
    ClearLoadedAssetByType(mask);
    const engine::HeapFigures heap = engine::HeapUsage();
    Debug::LogFormat("[AssetBundle]", "AssetPool - Total allocated memory : {0} bytes", heap.allocated);
    Debug::Log("[AssetBundle]",
               Format("Profiler TotalAllocatedMemory : {0}\nTotalReservedMemory : {1}\nTotalUnusedMemory : {2}",
                      heap.allocated, heap.allocated + heap.unused, heap.unused));
}

Routine AssetPool::CheckPrepare()
{
    // Without subscribers nothing changes: the earlier marks and the queue stay as they are.
    if (GetPrepareList.Empty())
        co_return;
    std::vector<PrepareAsset> list;
    GetPrepareList.Raise(list);
    CheckPrepareAssets(list);
    co_await engine::NextFrame();
}

void AssetPool::CheckPrepareAssets(const std::vector<PrepareAsset>& list)
{
    // Has to precede the loop, which then marks just the loaded assets on the new list. The other
    // order would wipe the fresh marks.
    ClearMaintainAsset();
    prepareQueue.clear();
    for (const PrepareAsset& entry : list) {
        const auto& [bundleName, assetName] = entry.assetKey;
        if (IsLoadedAsset(entry.assetKey))
            LoadedAssets[bundleName].at(assetName).LoadedObjectType = LoadedAssetType::MaintainAsset;
        else
            prepareQueue.push_back(entry);
    }
}

Routine AssetPool::Prepare()
{
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The exchange empties the queue as it is handed over, so another Prepare does not load the
    // same assets again.
    co_await ResourceManager::Instance()->PrepareAssetFromAssetBundle(std::exchange(prepareQueue, {}));
}

void AssetPool::_UnloadAssetBundle(const std::string& bundleName)
{
    // The name must not be a reference to the key inside LoadedAssets, since the erase destroys
    // that key and the name is used once more below.
    LoadedAssets.erase(bundleName);
    ResourceManager::Instance()->UnloadAssetBundle(bundleName);
}
