#pragma once

#include "core/singleton.h"
#include "data/assets/loaded_asset.h"
#include "engine/assets/asset.h"
#include "engine/base/errors.h"
#include "engine/render/texture.h"

#include <deque>
#include <map>

/// Loads assets by bundle and name into the asset pool, and by path from what is built in.
/// What cannot be loaded is logged and comes back empty, or for a texture as the default texture.
class ResourceManager : public Singleton<ResourceManager> {
public:
    /// Throws DataError when the bundle or the asset is damaged.
    template <class T>
    Loaded<T> LoadAssetFromAssetBundle(std::string_view bundleName, std::string_view assetName,
                                       LoadedAssetType assetType)
    {
        return _Load(bundleName, assetName, assetType, AnyAsset::TypeFor<T>()).template As<T>();
    }

    /// The same, empty when the bundle or the asset is damaged: for those who go on without it, since the error is
    /// logged already.
    template <class T>
    Loaded<T> TryLoadAssetFromAssetBundle(std::string_view bundleName, std::string_view assetName,
                                          LoadedAssetType assetType)
    {
        try {
            return LoadAssetFromAssetBundle<T>(bundleName, assetName, assetType);
        } catch (const engine::DataError&) {
            return {};
        }
    }

    /// From the current language's bundle of that name.
    template <class T>
    Loaded<T> LoadAssetFromLocalizationAssetBundle(const std::string& bundleName, const std::string& assetName,
                                                   LoadedAssetType assetType)
    {
        return LoadAssetFromAssetBundle<T>(_OfLanguage(bundleName), assetName, assetType);
    }

    /// Does not call back when the bundle cannot be had.
    template <class T>
    Routine LoadAssetFromAssetBundleAsync(std::string bundleName, std::string assetName, Callback<Loaded<T>> callback,
                                          LoadedAssetType assetType)
    {
        const auto deliver = [callback](const AnyAsset& asset) { callback(asset.As<T>()); };
        return _LoadAsync({bundleName, assetName}, assetType, &AnyAsset::TypeFor<T>(), Unowned{deliver});
    }

    Ref<SceneObject> LoadPopup(const std::string& assetName, LoadedAssetType assetType);

    /// From what is built in. A template is found by the last part of the path.
    template <class T>
    Loaded<T> Load(std::string_view path)
    {
        const AnyAsset asset = _LoadBuiltIn(path, AnyAsset::TypeFor<T>());
        return (asset ? asset : GetDefaultAsset(typeid(T))).template As<T>();
    }

    /// The same a frame later, and without a default.
    template <class T>
    Routine LoadASync(std::string path, Callback<Loaded<T>> callback)
    {
        co_await engine::NextFrame();
        callback(_LoadBuiltIn(path, AnyAsset::TypeFor<T>()).template As<T>());
    }

    /// Opens a bundle with those it depends on. Only a bundle that has dependencies can be unloaded again.
    Shared<LoadedAssetBundle> LoadAssetBundleData(std::string_view bundleName, bool noReserve);
    bool IsBundleLoaded(const std::string& bundleName) const { return m_LoadedAssetBundles.contains(bundleName); }
    void UnloadAssetBundle(const std::string& assetBundleName);
    void UnloadAssetBundleAll();
    bool UnloadAsset(const std::string& bundleName, const std::string& assetName);

    /// Loads one asset a frame, counting them.
    Routine PrepareAssetFromAssetBundle(std::deque<PrepareAsset> queue);

    const Shared<engine::Texture>& GetDefaultTexture() const { return defaultTexture.Get(); }

    int currentPrepareCount = 0;

private:
    AnyAsset GetDefaultAsset(const std::type_info& type) const;
    static std::string _OfLanguage(const std::string& bundleName);
    static AnyAsset _LoadBuiltIn(std::string_view path, const std::type_info& type);

    /// Asked for every asset that play looks up, so its names are passed as they stand.
    AnyAsset _Load(std::string_view bundleName, std::string_view assetName, LoadedAssetType group,
                   const std::type_info& type);
    Routine _LoadAsync(LoadedAssetKey key, LoadedAssetType group, const std::type_info* type,
                       Callback<const AnyAsset&> deliver);
    AnyAsset _OrDefault(const AnyAsset& asset, std::string_view bundleName, std::string_view assetName,
                        const std::type_info& type) const;
    void _Hold(std::string_view bundleName);
    void _Release(const std::string& bundleName);

    std::map<std::string, Shared<LoadedAssetBundle>, std::less<>> m_LoadedAssetBundles;
    std::map<std::string, std::vector<std::string>, std::less<>> m_Dependencies;
    engine::Asset<engine::Texture> defaultTexture;
    int totalPrepareCount = 0;

    ENGINE_COMPONENT(ResourceManager, Component, defaultTexture)
};
