#pragma once

#include "core/singleton.h"
#include "data/assets/loaded_asset.h"

#include <deque>
#include <map>

/// Holds what the resource manager has loaded, in groups that are released together, and loads ahead what the next
/// scene needs. An asset asked for under two groups is held under the higher.
class AssetPool : public Singleton<AssetPool> {
public:
    bool IsLoadedAsset(const LoadedAssetKey& key) const { return IsLoadedAsset(key.assetBundleName, key.assetName); }
    bool IsLoadedAsset(std::string_view bundleName, std::string_view assetName) const;
    /// Only for an asset that is loaded.
    AnyAsset GetLoadedAsset(std::string_view bundleName, std::string_view assetName, LoadedAssetType type);
    /// The templates loaded so far from a bundle, in the order of their names.
    std::vector<Ref<SceneObject>> LoadedTemplates(const std::string& bundleName) const;

    void ReserveAssetContainer(std::string_view bundleName);
    /// Takes back a reservation that holds nothing.
    void RollBackAssetContainer(const std::string& bundleName);
    /// Refused for a bundle that was not reserved.
    void AddLoadedAsset(const std::string& bundleName, const std::string& assetName, LoadedAssetType type,
                        AnyAsset asset);

    /// A bundle is released with its last asset.
    bool ClearLoadedAsset(const std::string& bundleName, const std::string& assetName);
    void ClearLoadedAssetByType(LoadedAssetType mask);
    /// All but the assets of tutorials and of the loading screen.
    void ClearSceneLoadedAsset();
    void ClearAllLoadedAsset() { ClearLoadedAssetByType(LoadedAssetType::AllAsset); }
    /// Releases by mask and reports the memory in use.
    void GCCollect(LoadedAssetType mask);

    /// Asks the providers what is needed: what is loaded is kept as MaintainAsset, and the rest queued for Prepare.
    Routine CheckPrepare();
    Routine Prepare();
    int PrepareCount() const { return static_cast<int>(prepareQueue.size()); }

    /// A provider appends to the list.
    Event<std::vector<PrepareAsset>&> GetPrepareList;

private:
    void ClearMaintainAsset();
    void CheckPrepareAssets(const std::vector<PrepareAsset>& list);
    void _UnloadAssetBundle(const std::string& bundleName);

    /// Found by names as they are passed, which need not be strings of their own.
    std::map<std::string, std::map<std::string, LoadedAssetObject, std::less<>>, std::less<>> LoadedAssets;
    std::deque<PrepareAsset> prepareQueue;

    ENGINE_COMPONENT(AssetPool, Component)
};
