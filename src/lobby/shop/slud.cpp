/*
 * Remembers which earned items the player has not looked at yet, as one saved list of ids for each
 * kind of reward. Saving a batch of rewards adds the ids and signals the screens concerned;
 * looking at an item removes its id. The lists live in GameDataManager under the names given here,
 * and nothing is cached in between.
 */
#include "lobby/shop/slud.h"

#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "data/master/base_reward.h"

#include <algorithm>

using enum DefsReward::RewardType;

namespace {

// These names are the keys of data already saved, so changing one loses the marks stored under it.
// An empty result means that the kind is not tracked, and the callers test for that.
std::string _GetSavedNewDataFileName(DefsReward::RewardType type)
{
    switch (type) {
    case GUN: return "NewGun";
    case MEMBER: return "NewMember";
    case CAR: return "NewCar";
    case CAR_SKIN: return "NewCarSkin";
    case COSTUME: return "NewCostume";
    case CHARACTER: return "NewCharacter";
    case ACCESSORY: return "NewAccessory";
    case GUN_ADDON: return "NewAddON";
    default: return {};
    }
}

void _RaiseSaved(DefsReward::RewardType type)
{
    switch (type) {
    case CHARACTER:
    case COSTUME: RadioStation::NewCharacterSaved(); break;
    case CAR:
    case CAR_SKIN: RadioStation::NewCarSaved(); break;
    case GUN: RadioStation::NewGunSaved(); break;
    case MEMBER: RadioStation::MemberUpdated(); break;
    // Accessories and gun add-ons are saved too, but raise no signal.
    default: break;
    }
}

} // namespace

void SLUD::SaveNewRewardData(const Ids& datas, RewardType rewardType)
{
    const std::string fileName = _GetSavedNewDataFileName(rewardType);
    if (fileName.empty())
        return Debug::LogError("SaveNewRewardData Invalid FileName");
    GameDataManager::AddSavedNewData(fileName, datas);
}

void SLUD::SaveNewRewardData(const std::vector<Shared<MasterData::BaseReward>>& rewards)
{
    // One pass per kind gives one save and one signal for each: two new guns and a costume make
    // one costume save, then one gun save with two ids. Every kind listed needs a file name above.
    for (const RewardType kind : {CHARACTER, COSTUME, CAR, CAR_SKIN, GUN, MEMBER, GUN_ADDON, ACCESSORY}) {
        Ids ids;
        for (const Shared<MasterData::BaseReward>& reward : rewards) {
            // Null entries and items the player had before are skipped.
            if (reward && reward->RewardType() == kind && reward->IsFirstEarn())
                ids.push_back(reward->type2);
        }
        if (ids.empty())
            continue;
        // Saved before the signal, so that listeners who read the list find the new ids.
        SaveNewRewardData(ids, kind);
        _RaiseSaved(kind);
    }
}

std::optional<SLUD::Ids> SLUD::LoadSavedNewRewardData(RewardType rewardType)
{
    const std::string fileName = _GetSavedNewDataFileName(rewardType);
    if (fileName.empty()) {
        Debug::LogError("_GetSavedNewDataFileName - Invalid Type");
        return std::nullopt;
    }
    return GameDataManager::LoadGameData<Ids>(fileName);
}

// Returns true only if the id was marked, so a second call for the same item gives false.
bool SLUD::CheckSavedNewDataAndRemove(RewardType rewardType, uint32_t rewardID)
{
    const std::optional<Ids> ids = LoadSavedNewRewardData(rewardType);
    if (!ids || std::ranges::find(*ids, rewardID) == ids->end())
        return false;
    GameDataManager::RemoveData(_GetSavedNewDataFileName(rewardType), rewardID);
    return true;
}

bool SLUD::IsSavedNewRewardData(RewardType rewardType, uint32_t rewardID)
{
    const std::optional<Ids> ids = LoadSavedNewRewardData(rewardType);
    if (!ids)
        return false;
    // An id of 0 asks whether anything of that kind is new.
    return rewardID == 0 ? !ids->empty() : std::ranges::find(*ids, rewardID) != ids->end();
}

void SLUD::RemoveSavedNewGunData(uint32_t gunID, Callback<> removed)
{
    // A gun that was not marked raises no signal, and `removed` is not called.
    if (!CheckSavedNewDataAndRemove(GUN, gunID))
        return;
    RadioStation::CompanyNewGunSaved();
    removed();
}
