// The operations of master rows that load a picture.
#include "data/assets/resource_manager.h"
#include "data/master/rows/battles.h"
#include "data/master/rows/loading_pages.h"
#include "data/master/rows/rewards.h"

namespace MasterData {
namespace {

Shared<engine::Texture> LoadPicture(const std::string& bundle, const std::string& name, LoadedAssetType group)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(bundle, name, group);
}

} // namespace

Shared<engine::Texture> MasterRewardTable::GetRewardIcon() const
{
    return LoadPicture("ui_texture_reward_rewardicons", Icon_Rtexture, LoadedAssetType::CommonAsset);
}

Shared<engine::Texture> MasterMapInfo::GetMapThumbnail() const
{
    return LoadPicture("ui_texture", FriendBattlePlate, LoadedAssetType::CommonAsset);
}

Shared<engine::Texture> MasterLoadingPageImage::GetLoadingImage() const
{
    return LoadPicture(LoadingImageAssetBundle, LoadingImageTexture, LoadedAssetType::LoadingAsset);
}

} // namespace MasterData
