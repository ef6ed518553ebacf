/*
 * Fills the character panel from one of two sources and handles its tooltips and level-up. An
 * owned character comes in as a record and a character not owned as a table row, and the
 * SetCharacterInfo overload that ran last decides what the later clicks act on. The owned overload
 * sets currentCharacterInfo and the row overload clears it, so the tooltips and the level-up
 * request test that pointer to tell the two apart. A successful level-up is announced through
 * RadioStation before the effect and the stand's animation start.
 */
#include "lobby/crew/characters/char_info_box.h"

#include "core/game_data_manager.h"
#include "core/radio_station.h"
#include "data/master/defs/defs_string.h"
#include "data/master/global_value.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "lobby/crew/characters/skill_cell.h"
#include "lobby/crew/stands/character_stand.h"
#include "lobby/crew/stats/add_stat_effect.h"
#include "lobby/crew/talents/character_ui_mine.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "net/web/requests/growth_requests.h"
#include "tutorials/tutorial_container.h"
#include "tutorials/tutorial_manager.h"
#include "ui/buy_button.h"
#include "ui/controls/buttons.h"
#include "ui/grid_base.h"
#include "ui/object_selector.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/tooltip.h"

ENGINE_REGISTER(CharacterScore)
ENGINE_REGISTER(CharacterStat)
ENGINE_REGISTER(CharInfoBox, OnTooltipHP, OnTooltipHPRegen, OnTooltipArmor, OnCloseTooltip, OnLevelUpButton)

using MasterData::MasterCharacterInfo;
using MasterData::WASObject_CharacterInfo;

namespace {

struct StatTexts {
    const char* name;
    const char* description;
};

// HP has no case of its own: it shares the default, so any type other than HP_REGEN and ARMOR gets
// the health texts.
StatTexts TextsOf(CharacterStatType type)
{
    switch (type) {
    case CharacterStatType::HP_REGEN: return {"CharRecovery", "Label_StatsDesc_CharRegen"};
    case CharacterStatType::ARMOR: return {"CharArmor", "Label_StatsDesc_CharArmor"};
    default: return {"CharHP", "Label_StatsDesc_CharHP"};
    }
}

} // namespace

// The overload chosen decides the colouring: a table row counts as not owned and an owned record
// as owned.
void CharacterScore::UpdateScore(const MasterCharacterInfo& row)
{
    _Show(row.GetCharacterScore(), false);
}

void CharacterScore::UpdateScore(const WASObject_CharacterInfo& info)
{
    _Show(info.GetCharacterScore(), true);
}

void CharacterScore::_Show(float score, bool owned)
{
    spriteIcon->GrayScale(!owned);
    labelScoreName->SetDisable(!owned);
    labelScore->SetDisable(!owned);
    // The score is cut down to a whole number before it is formatted, so 1234.9 counts as 1234 and
    // is not rounded up to 1235.
    labelScore->GetComponent<Label>()->SetText(engine::Format("{0:N0}", std::floor(score)));
}

void CharacterStat::UpdateCharacter(const MasterCharacterInfo& row)
{
    labelLevel->SetText(DefsString::ToLevelString(row.Level));
    labelHP->SetText(engine::Format("{0:N0}", row.HP));
    labelArmor->SetText(engine::Format("{0:N0}", row.Armor));
    labelRegen->SetText(engine::Format("{0:N0}", row.HPRegen));
}

void CharInfoBox::Init()
{
    healthStat->Init();
    recoverStat->Init();
    armorStat->Init();
}

void CharInfoBox::SetCharacterInfo(const Shared<WASObject_CharacterInfo>& info,
                                   const OptionalRef<CharacterStand>& stand)
{
    // A null record leaves the panel and the remembered character as they were.
    if (!info)
        return;
    // Compares the old character with the new one, so it has to run before currentCharacterInfo is
    // replaced. A refresh of the same character leaves a running level-up effect alone; a change
    // of character stops it.
    if (currentCharacterInfo && currentCharacterInfo->character_master_id != info->character_master_id)
        RestartEffect(levelUpEffect, false);
    characterStand = stand;
    currentCharacterInfo = info;
    const auto& row = *info->Master();

    charName->SetText(row.Local_Name());
    characterDesc->SetText(row.Local_Desc());
    characterLevel->SetText(DefsString::ToLevelString(info->character_level));
    characterMaxLevel->SetText(Localize("Label_Chracter_Car_Max_Level",
                                        MasterTable::Instance()->GetCharacterMaxLevel(
                                            info->character_master_id, LocalUserData::Instance()->user_level)));
    // The label above shows the cap that goes with the player's level, while this selector
    // compares with the one global maximum. A character that has reached only the former still
    // gets entry 0.
    maxLevelSelector->Select(info->character_level == GlobalValue::Instance()->character_max_level ? 1 : 0);

    for (CharacterAddStatEffect* stat : {healthStat.Get(), recoverStat.Get(), armorStat.Get()})
        stat->SetCharacterInfo(info);
    mineUI->UpdateUI(true);

    levelUpButton->GetObject().SetActive(true);
    levelUpButton->SetIsEnabled(info->IsLevelUpPossible());
    levelUpButton->SetGold(row.LevelUpGold);
    levelUpButton->callBack = {this, &CharInfoBox::OnLevelUpButton};
    // The dot asks for more than the button does: the level-up must be possible and the button
    // must also report that there is enough to pay. It is asked after SetGold has given the button
    // its price.
    objectRedDot->SetActive(info->IsLevelUpPossible() && levelUpButton->IsEnough());

    // Seen once, a new character is new no more.
    if (objectNewCharacter)
        objectNewCharacter->SetActive(
            SLUD::CheckSavedNewDataAndRemove(DefsReward::RewardType::CHARACTER, info->character_master_id));
    SkillCellData::Show(*skillGrid, row.GetSpecialSkillList(), false);
    characterScore->UpdateScore(*info);
}

void CharInfoBox::SetCharacterInfo(const Shared<MasterCharacterInfo>& row)
{
    if (!row)
        return;
    RestartEffect(levelUpEffect, false);
    // Clearing the record switches the panel to a character that is not owned: tooltips fall back
    // to the row below, and _SendLevelUp returns without sending.
    currentCharacterInfo = nullptr;
    masterCharacterInfo = row;

    charName->SetText(row->Local_Name());
    characterDesc->SetText(row->Local_Desc());
    characterLevel->SetText(DefsString::ToLevelString(1));
    characterMaxLevel->SetText(Localize(
        "Label_Chracter_Car_Max_Level",
        MasterTable::Instance()->GetCharacterMaxLevel(row->CharacterID, LocalUserData::Instance()->user_level)));
    maxLevelSelector->Select(0);
    for (CharacterAddStatEffect* stat : {healthStat.Get(), recoverStat.Get(), armorStat.Get()})
        stat->SetCharacterStat(*row);
    mineUI->UpdateUI(false);
    if (objectNewCharacter)
        objectNewCharacter->SetActive(false);
    // The last argument draws the skills as locked here, while the overload for owned characters
    // passes false.
    SkillCellData::Show(*skillGrid, row->GetSpecialSkillList(), true);
    characterScore->UpdateScore(*row);
}

// Builds the text from the character's name, level and base value, then adds the member
// collection, talent and family bonuses one by one for an owned character. A character not owned
// has only the value of its row. If neither source is set, just the stat's name and description
// remain.
std::string CharInfoBox::_GetToolTipMsg(CharacterStatType type) const
{
    const StatTexts texts = TextsOf(type);
    StatTooltipText text{Localize(texts.name)};
    // The record has to be tested first. The owned overload does not clear masterCharacterInfo, so
    // a row from a character shown earlier may still be there.
    if (currentCharacterInfo) {
        const auto& info = *currentCharacterInfo;
        text.Level(info.Master()->Local_Name(), info.character_level, info.GetBaseStat(type))
            .Bonus("Label_ToolTip_Member_Collection_Bonus", info.member_bonus_stats.GetCharacterStat(type))
            .Bonus("Label_ToolTip_Talent_Bonus", info.talent_bonus_stats.GetCharacterStat(type))
            .Bonus("Label_ToolTip_Family_Bonus", info.family_bonus_stats.GetCharacterStat(type));
    } else if (masterCharacterInfo) {
        text.Level(masterCharacterInfo->Local_Name(), masterCharacterInfo->Level,
                   masterCharacterInfo->GetCharacterStat(type));
    }
    return text.Text(texts.description);
}

void CharInfoBox::OnTooltipHP()
{
    _OpenTooltip(CharacterStatType::HP, healthStat->GetObject());
}

void CharInfoBox::OnTooltipHPRegen()
{
    _OpenTooltip(CharacterStatType::HP_REGEN, recoverStat->GetObject());
}

void CharInfoBox::OnTooltipArmor()
{
    _OpenTooltip(CharacterStatType::ARMOR, armorStat->GetObject());
}

void CharInfoBox::_OpenTooltip(CharacterStatType type, const SceneObject& row)
{
    TooltipPopup::Show(_GetToolTipMsg(type), row);
}

void CharInfoBox::OnCloseTooltip()
{
    TooltipPopup::Hide();
}

void CharInfoBox::OnLevelUpButton()
{
    _SendLevelUp();
}

// Sends only the character's id and changes nothing on the panel itself; the visible results wait
// for _OnLevelledUp.
void CharInfoBox::_SendLevelUp()
{
    if (!currentCharacterInfo)
        return;
    WAS_LEVEL_UP_CHARACTER::Create({.character_master_id = currentCharacterInfo->character_master_id})
        .OnSuccess({this, &CharInfoBox::_OnLevelledUp})
        .Send();
}

void CharInfoBox::_OnLevelledUp()
{
    // The id is copied before the broadcasts, because their listeners may call SetCharacterInfo
    // and replace or clear currentCharacterInfo.
    const uint32_t id = currentCharacterInfo->character_master_id;
    RadioStation::UserDataUpdated();
    RadioStation::SpecifiedCharacterUpdate(id);
    RadioStation::MyATKChanged();
    // Starts after the broadcasts, since a refresh they set off can stop the effect through
    // SetCharacterInfo.
    RestartEffect(levelUpEffect, true);
    if (TutorialManager::Instance()->isPlaying())
        if (const auto playing = TutorialManager::Instance()->PlayingBase())
            playing->ForcedUpdate();
    // The stand is the one handed over with the owned record; without one the level-up simply has
    // no animation.
    if (characterStand)
        characterStand->PlayLevelUpAnimation();
}
