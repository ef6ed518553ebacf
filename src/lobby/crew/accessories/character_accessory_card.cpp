/*
 * Draws one accessory card and keeps it current while the card exists. UpdateMyAccessoryCard
 * stores the id and grey option, and _Redraw looks the record up afresh, so an accessory update
 * carrying the same id redraws the card with no help from its owner. IsMyCard and MasterAccessory
 * are results of that redraw, and are meaningful to other classes only after it.
 */
#include "lobby/crew/accessories/character_accessory_card.h"

#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/accessories.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"

ENGINE_REGISTER(CharacterAccessoryCard)
ENGINE_REGISTER(AccessoryCardTemplate)

namespace {

const char* FrameOf(uint32_t rarity)
{
    switch (rarity) {
    case 2: return "frame_rare";
    case 3: return "frame_epic";
    default: return "frame_common";
    }
}

} // namespace

void CharacterAccessoryCard::OnCreate()
{
    RadioStation::OnAccessoryUpdate.Add(this, &CharacterAccessoryCard::_OnAccessoryUpdate);
}

void CharacterAccessoryCard::OnDestroy()
{
    RadioStation::OnAccessoryUpdate.Remove(this, &CharacterAccessoryCard::_OnAccessoryUpdate);
}

void CharacterAccessoryCard::UpdateMyAccessoryCard(uint32_t accID, bool useGrayScale)
{
    _accID = accID;
    _useGrayScale = useGrayScale;
    _Redraw();
}

Shared<MasterData::WAS_CharacterAcc> CharacterAccessoryCard::GetCurrentAccessory() const
{
    return LocalUserData::Instance()->GetCharacterAccessory(_accID);
}

void CharacterAccessoryCard::EnableGauge(bool enable)
{
    if (gauge)
        gauge->GetObject().SetActive(enable);
}

void CharacterAccessoryCard::_OnAccessoryUpdate(uint32_t accID)
{
    if (accID == _accID)
        _Redraw();
}

void CharacterAccessoryCard::_Redraw()
{
    const auto owned = GetCurrentAccessory();
    IsMyCard = static_cast<bool>(owned);
    // An owned accessory uses the row of its own level; one not owned is previewed with its level
    // 1 row.
    MasterAccessory = owned ? owned->MasterData() : MasterTable::Instance()->GetMasterAccessory(_accID, 1);

    // Hidden first, because a card reused for an accessory that is not owned skips the block that
    // sets the mark.
    equippedMark->SetActive(false);
    levelLabel->GetObject().SetActive(IsMyCard);
    EnableGauge(IsMyCard);
    if (owned) {
        levelLabel->SetText(engine::Format("{0}", owned->acc_level));
        // The casts keep the fraction: 3 of 4 cards gives 0.75. A maximum of 0 gives a full gauge
        // instead of a division by zero.
        if (gauge)
            gauge->SetValue(owned->acc_max_count ? float(owned->acc_count) / float(owned->acc_max_count) : 1);
        if (gaugeLabel)
            gaugeLabel->SetText(owned->IsMaxLevel()
                                    ? Localize("MaxUpgrade")
                                    : Localize("CODE_VALUE_PER_MAXVALUE", owned->acc_count, owned->acc_max_count));
        equippedMark->SetActive(owned->IsEquipped());
    }
    // Without a row the icon and frame stay as they were, while the level, gauge and mark are
    // already updated.
    if (!MasterAccessory)
        return Debug::LogErrorFormat("Accessory Card - Invalid reward Info : {0}", _accID);
    icon->SetImage(MasterAccessory->Icon);
    grade->SetImage(FrameOf(MasterAccessory->Rarity_TAccRarity_ID));
    if (_useGrayScale) {
        icon->GrayScale(!IsMyCard);
        grade->GrayScale(!IsMyCard);
    }
}
