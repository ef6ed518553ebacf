/*
 * Answers questions about owned characters, accessories and costumes by joining a record's own
 * numbers with master table rows and the player's profile in LocalUserData. The three accessory id
 * fields are read through one Slots value, so lookups and the unequip request agree on slot
 * numbers. Unequipping and levelling up only send requests; the record itself is not changed here.
 */
#include "net/web/records/character_records.h"

#include "core/radio_station.h"
#include "data/assets/prepare_asset.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/accessories.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/skills.h"
#include "net/web/local_user_data.h"
#include "net/web/records/card_order.h"
#include "net/web/records/slots.h"
#include "net/web/requests/growth_requests.h"

namespace MasterData {

namespace {

// The position in this list is the slot number, so swapping two ids would misreport slots and send
// the wrong one when unequipping.
Slots AccessoriesOf(const WASObject_CharacterInfo& character)
{
    return {character.acc_master_id1, character.acc_master_id2, character.acc_master_id3};
}

CardOrder OrderOf(const WAS_CharacterAcc& accessory)
{
    // A missing master row counts as rarity 0, which sorts the accessory behind those of higher
    // rarity.
    const auto row = accessory.MasterData();
    return {row ? row->Rarity_TAccRarity_ID : 0, accessory.IsUpgradeable(), accessory.acc_level,
            accessory.acc_master_id};
}

void SendAccessoryChange(WASPacketBase& request, const Callback<>& done)
{
    // Unequipping and levelling up both pass through here, so either one reports MyATKChanged on
    // success, registered before the caller's callback.
    request.OnSuccess(&RadioStation::MyATKChanged).OnSuccess(Unowned(done)).Send();
}

} // namespace

float WAS_CharacterStat::GetCharacterStat(CharacterStatType statType) const
{
    switch (statType) {
    case CharacterStatType::HP: return hp;
    case CharacterStatType::HP_REGEN: return hp_regen;
    case CharacterStatType::HP_REGEN_MAX_RATIO: return hp_regen_max_ratio;
    case CharacterStatType::HP_REGEN_START_TIME: return hp_regen_start_time;
    case CharacterStatType::ARMOR: return armor;
    case CharacterStatType::REDUCE_CRITICAL_MULTIPLIER: return reduce_cri_multiplier;
    case CharacterStatType::REDUCE_HEAD_MULTIPLIER: return reduce_head_multiplier;
    }
    return -1;
}

Shared<MasterCharacterInfo> WASObject_CharacterInfo::Master() const
{
    // A found row is kept, while a failed lookup is tried again on the next call. The row belongs
    // to the id and level at that first success, so both must be filled in before.
    if (!masterData)
        masterData = MasterTable::Instance()->GetMasterCharacterInfo(character_master_id, character_level);
    return masterData;
}

std::vector<PrepareAsset> WASObject_CharacterInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    const auto row = Master();
    if (!row)
        return {};
    std::vector<PrepareAsset> assets{{{row->AssetBundle, row->Prefab}, assetType}};
    // The skill ids come from the master row, not from the record's character_skillId fields. An
    // id without a skill row adds nothing.
    for (const uint32_t id : {row->SkillID1, row->SkillID2, row->SkillID3, row->SkillID4, row->SkillID5}) {
        if (const auto skill = MasterTable::Instance()->GetMasterSkill(id))
            std::ranges::copy(skill->GetLoadAssetKeyList(assetType), std::back_inserter(assets));
    }
    return assets;
}

float WASObject_CharacterInfo::GetAddedStat(CharacterStatType statType) const
{
    return member_bonus_stats.GetCharacterStat(statType) + talent_bonus_stats.GetCharacterStat(statType) +
           family_bonus_stats.GetCharacterStat(statType);
}

bool WASObject_CharacterInfo::IsLockedSlot(CharacterAccessorySlotNumber slotNum) const
{
    const auto row = MasterTable::Instance()->GetMasterAccessorySlot(character_master_id);
    // GetUnlockLevel needs both a row and an existing slot, hence the order. With an unlock level
    // of 5, a character at level 5 has the slot open and one at level 4 does not.
    return !row || !Slots::Exists(slotNum) || character_level < row->GetUnlockLevel(slotNum);
}

uint32_t WASObject_CharacterInfo::GetEquippedAccessory(CharacterAccessorySlotNumber slotNum) const
{
    return AccessoriesOf(*this).At(slotNum);
}

bool WASObject_CharacterInfo::CheckAccessoryEquipped(uint32_t accID) const
{
    return GetEquippedSlot(accID) != CharacterAccessorySlotNumber::None;
}

CharacterAccessorySlotNumber WASObject_CharacterInfo::GetEquippedSlot(uint32_t accID) const
{
    return CharacterAccessorySlotNumber(AccessoriesOf(*this).NumberOf(accID));
}

bool WASObject_CharacterInfo::IsLevelUpPossible() const
{
    return Master() && LocalUserData::Instance()->user_level >= Master()->UnlockUserLevel &&
           character_level < GlobalValue::Instance()->character_max_level;
}

bool WASObject_CharacterInfo::CheckLevelUp() const
{
    // IsLevelUpPossible has to come first, as it establishes that Master() is not null before
    // LevelUpGold is read.
    return IsLevelUpPossible() && LocalUserData::Instance()->IsEnoughGold(Master()->LevelUpGold);
}

// The base starts from its defaults and just these fields are copied. The cached master row is not
// among them, so the driver looks up its own row with level 0.
DriverInfo::DriverInfo(const WASObject_CharacterInfo& character)
{
    account_idx = character.account_idx;
    character_master_id = character.character_master_id;
    head_costume_master_id = character.head_costume_master_id;
    body_costume_master_id = character.body_costume_master_id;
    character_stats = character.character_stats;
    member_bonus_stats = character.member_bonus_stats;
    talent_bonus_stats = character.talent_bonus_stats;
    family_bonus_stats = character.family_bonus_stats;
}

Shared<MasterAcc> WAS_CharacterAcc::MasterData() const
{
    // Looked up anew on each call, so the row follows acc_level when that changes.
    return MasterTable::Instance()->GetMasterAccessory(acc_master_id, acc_level);
}

bool WAS_CharacterAcc::EnoughCardsAndMoney() const
{
    const auto row = MasterData();
    return row && IsUpgradeable() && LocalUserData::Instance()->IsEnoughGold(row->LevelUpGold());
}

int WAS_CharacterAcc::CompareAccessory(const WAS_CharacterAcc& other) const
{
    return OrderOf(*this).Compare(OrderOf(other));
}

void WAS_CharacterAcc::UnEquipAccessory(Callback<> fc) const
{
    const auto wearer = LocalUserData::Instance()->GetAccessoryEquippedCharacter(acc_master_id);
    // Returns without sending anything, and then fc does not run either.
    if (!IsEquipped() || !wearer)
        return;
    SendAccessoryChange(WAS_UNEQUIP_ACC::Create({.character_master_id = wearer->character_master_id,
                                                 .acc_slot_number = AccessoriesOf(*wearer).NumberOf(acc_master_id)}),
                        fc);
}

void WAS_CharacterAcc::LevelUpAccessory(Callback<> fc) const
{
    // Only the maximum level is tested here; cards and gold are the subject of
    // EnoughCardsAndMoney.
    if (!IsMaxLevel())
        SendAccessoryChange(WAS_LEVEL_UP_ACC::Create({.acc_master_id = acc_master_id}), fc);
}

Shared<MasterCharacterCostumeInfo> CostumeInfo::Master() const
{
    if (!masterData)
        masterData = MasterTable::Instance()->GetMasterCostumeInfo(costume_master_id);
    return masterData;
}

bool CostumeInfo::IsEquipedGun() const
{
    const auto wearer = LocalUserData::Instance()->GetCharacterInfo(character_master_id);
    if (!wearer || !Master())
        return false;
    // A head costume is compared with the head id and any other type with the body id, so a head
    // costume 7 does not match a body id of 7.
    const bool isHead = Master()->CostumeType() == DefsCostume::COSTUME_AVATA_TYPE::Head;
    return costume_master_id == (isHead ? wearer->head_costume_master_id : wearer->body_costume_master_id);
}

} // namespace MasterData
