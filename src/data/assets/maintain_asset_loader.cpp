/*
 * Prepare loads the template and instantiates it under this object, and Erase destroys that copy.
 */
#include "data/assets/maintain_asset_loader.h"

#include "data/assets/resource_manager.h"

ENGINE_REGISTER(MaintainAssetLoader)

void MaintainAssetLoader::Prepare()
{
    if (const auto original =
            ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundleName, assetName, loadType))
        _childAsset = engine::Instantiate(original, GetObject());
}

void MaintainAssetLoader::Erase()
{
    // Clears the reference first, so a second Erase does nothing.
    if (_childAsset)
        std::exchange(_childAsset, nullptr)->Destroy();
}
