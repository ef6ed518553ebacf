// The operations of master rows that load a picture.
#include "data/assets/resource_manager.h"
#include "data/master/rows/battles.h"
#include "data/master/rows/loading_pages.h"
#include "data/master/rows/rewards.h"
#include "engine/assets/asset.h"

namespace MasterData {
namespace {

Shared<engine::Texture> LoadPicture(const std::string& bundle, const std::string& name, LoadedAssetType group)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(bundle, name, group);
}

} // namespace

Shared<engine::Texture> MasterRewardTable::GetRewardIcon() const
{
    // An item is drawn with the icon of its own screens; currencies, cards and boxes have pictures of their own.
    using enum DefsReward::RewardType;
    switch (static_cast<DefsReward::RewardType>(Type1)) {
    case GUN:
    case MEMBER:
    case CAR:
    case CAR_SKIN:
    case COSTUME:
    case CHARACTER:
    case ACCESSORY:
    case GUN_ADDON:
        // Those icons are kept with the screens of their items, in whichever bundle that is.
        if (const Shared<engine::Texture> icon = engine::Assets::Find<engine::Texture>(Icon_Rtexture))
            return icon;
        return LoadPicture("ui_icon", Icon_Rtexture, LoadedAssetType::CommonAsset);
    default: return LoadPicture("ui_texture_reward_rewardicons", Icon_Rtexture, LoadedAssetType::CommonAsset);
    }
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
