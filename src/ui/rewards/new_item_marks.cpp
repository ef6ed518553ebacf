/*
 * Keeps lists of item IDs, one saved list per kind of reward, through GameDataManager. FileNameOf
 * picks the list and doubles as the check that a kind has marks at all. Saving a batch of rewards
 * sorts it by kind, stores each group and then signals RadioStation. The readers go through
 * LoadSavedNewRewardData, which loads the list anew on each call, so no copy has to be kept in
 * step with the file.
 */
#include "ui/rewards/new_item_marks.h"

#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "net/web/local_user_data.h"

using DefsReward::RewardType;

// Marks are saved under these names, so changing one would leave the marks already stored under
// the old name unread.
std::string SLUD::FileNameOf(RewardType rewardType)
{
    // clang-format off
    switch (rewardType) {
    case RewardType::GUN:       return "NewGun";
    case RewardType::MEMBER:    return "NewMember";
    case RewardType::CAR:       return "NewCar";
    case RewardType::CAR_SKIN:  return "NewCarSkin";
    case RewardType::COSTUME:   return "NewCostume";
    case RewardType::CHARACTER: return "NewCharacter";
    case RewardType::ACCESSORY: return "NewAccessory";
    case RewardType::GUN_ADDON: return "NewAddON";
    default:                    return {};
    }
    // clang-format on
}

void SLUD::SaveNewRewardData(const Ids& datas, RewardType rewardType)
{
    const std::string fileName = FileNameOf(rewardType);
    if (fileName.empty()) {
        Debug::LogError("SaveNewRewardData Invalid FileName");
        return;
    }
    GameDataManager::AddSavedNewData(fileName, datas);
}

void SLUD::SaveNewRewardData(const std::vector<MasterData::BaseReward>& rewards)
{
    struct Kind {
        RewardType type;
        void (*saved)();
    };
    // Table order is the order of saving and signalling. Kinds that share a signal raise it once
    // each, so a batch with a new character and a new costume calls NewCharacterSaved twice. A
    // null entry is saved without a signal.
    static constexpr Kind kKinds[] = {
        {RewardType::CHARACTER, &RadioStation::NewCharacterSaved},
        {RewardType::COSTUME, &RadioStation::NewCharacterSaved},
        {RewardType::CAR, &RadioStation::NewCarSaved},
        {RewardType::CAR_SKIN, &RadioStation::NewCarSaved},
        {RewardType::GUN, &RadioStation::NewGunSaved},
        {RewardType::MEMBER, &RadioStation::MemberUpdated},
        {RewardType::GUN_ADDON, nullptr},
        {RewardType::ACCESSORY, nullptr},
    };
    for (const Kind& kind : kKinds) {
        Ids fresh;
        for (const MasterData::BaseReward& reward : rewards) {
            // For the kinds in the table, type2 is the ID that gets marked. Rewards of other kinds
            // match no entry and are passed over.
            if (reward.RewardType() == kind.type && reward.IsFirstEarn())
                fresh.push_back(reward.type2);
        }
        if (fresh.empty())
            continue;
        SaveNewRewardData(fresh, kind.type);
        // Signalled after saving, so that a listener that reads the marks finds the new ones.
        if (kind.saved)
            kind.saved();
    }
}

std::optional<SLUD::Ids> SLUD::LoadSavedNewRewardData(RewardType rewardType)
{
    const std::string fileName = FileNameOf(rewardType);
    if (fileName.empty()) {
        Debug::LogError("_GetSavedNewDataFileName - Invalid Type");
        return std::nullopt;
    }
    try {
        return GameDataManager::LoadGameData<Ids>(fileName);
    } catch (const std::exception&) {
        // The file holds something other than marks, which counts as none.
        return std::nullopt;
    }
}

bool SLUD::CheckSavedNewDataAndRemove(RewardType rewardType, uint32_t rewardID)
{
    const std::optional<Ids> marks = LoadSavedNewRewardData(rewardType);
    if (!marks || std::ranges::find(*marks, rewardID) == marks->end())
        return false;
    GameDataManager::RemoveData(FileNameOf(rewardType), rewardID);
    return true;
}

bool SLUD::IsSavedNewRewardData(RewardType rewardType, uint32_t rewardID)
{
    const std::optional<Ids> marks = LoadSavedNewRewardData(rewardType);
    if (!marks)
        return false;
    // With marks 7 and 9, ID 9 and ID 0 both give true, and ID 8 gives false.
    return rewardID == 0 ? !marks->empty() : std::ranges::find(*marks, rewardID) != marks->end();
}

bool SLUD::IsSavedNewCarSkin()
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // A mark whose skin or car is not owned does not count, but it stays in the file and counts
    // once both are there.
    return std::ranges::any_of(LoadSavedNewRewardData(RewardType::CAR_SKIN).value_or(Ids{}), [&me](uint32_t id) {
        const auto skin = me->GetCarSkinInfo(id);
        return skin && me->IsPurchasedCar(skin->car_master_id);
    });
}

bool SLUD::IsSavedNewCostume()
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    return std::ranges::any_of(LoadSavedNewRewardData(RewardType::COSTUME).value_or(Ids{}), [&me](uint32_t id) {
        const auto costume = me->GetCostumeInfoByCostumeID(id);
        return costume && me->IsPurchasedCharacter(costume->character_master_id);
    });
}

void SLUD::RemoveSavedNewGunData(uint32_t gunID, Callback<> removedCallBack)
{
    std::optional<Ids> marks = LoadSavedNewRewardData(RewardType::GUN);
    if (!marks || marks->empty())
        return;
    const auto first = std::ranges::find(*marks, gunID);
    if (first == marks->end())
        return;
    // Erases the first match only: removing 5 from 5, 8, 5 leaves 8, 5.
    marks->erase(first);
    GameDataManager::SaveGameData(FileNameOf(RewardType::GUN), *marks);
    // Reached only when a mark was removed, and after the shorter list is saved, so neither the
    // signal nor the callback runs for an unmarked gun.
    RadioStation::CompanyNewGunSaved();
    removedCallBack();
}
