#pragma once

#include "data/assets/prepare_asset.h"

/// Keeps a copy of one template under itself for as long as the application asks for it.
class MaintainAssetLoader : public Component {
public:
    void Prepare();
    void Erase();

private:
    std::string bundleName;
    std::string assetName;
    LoadedAssetType loadType = LoadedAssetType::MaintainAsset;
    Ref<SceneObject> _childAsset;

    ENGINE_COMPONENT(MaintainAssetLoader, Component, bundleName, assetName, loadType)
};
