/*
 * Draws a gun as a card, from a player's record or from a master row, together with the grade,
 * star and slot widgets the card is made of. Both sources end in an _UpdateGunIcon overload and
 * share _ShowPictures; the record path shows level, count and upgrade progress, which the master
 * path hides. Nearly every widget is optional, so one class serves layouts with different parts.
 * While active, the card listens for equip and single-gun updates and redraws itself from
 * LocalUserData.
 */
#include "lobby/armory/guns/gun_icon.h"

#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/skills.h"
#include "lobby/armory/armory_art.h"
#include "net/web/local_user_data.h"
#include "net/web/records/gun_records.h"
#include "ui/object_selector.h"

using ArmoryArt::Show;
using MasterData::MasterGunInfo;
using MasterData::WAS_GunInfo;

ENGINE_REGISTER(GunLabelGrade)
ENGINE_REGISTER(GunSpriteGrade)
ENGINE_REGISTER(GunGradeSelector)
ENGINE_REGISTER(ZantoGunGrade)
ENGINE_REGISTER(GunSlotIcon)
ENGINE_REGISTER(GunIcon)
ENGINE_REGISTER(GunIconTemplate)
namespace ZantoGunUI {
ENGINE_REGISTER(SelectUpgrade)
}

namespace {

/// Whether a record is of the player's own gun rather than one seen on another player's profile.
bool IsOwnGun(const WAS_GunInfo& gun)
{
    // Profiles of other players use the same record type, so only the account tells them apart.
    return gun.account_idx == LocalUserData::Instance()->account_idx;
}

/// 0 to 3 for the four grades, none for anything else.
std::optional<size_t> GradeIndex(GunGrade grade)
{
    const auto value = static_cast<int>(grade);
    // Grades count from 1 and the arrays from 0: a value of 3 gives index 2, the epic entry.
    // Values such as 0 or 5 give none, so callers never index outside the four entries.
    return value >= 1 && value <= 4 ? std::optional<size_t>(value - 1) : std::nullopt;
}

} // namespace

// The grade colours of a label.

void GunLabelGrade::_Paint(const std::array<Color, 4>& text, const std::array<Color, 4>& effect) const
{
    // Reads the stored grade, so SetGrade has to assign it before painting. An unknown grade
    // leaves the label's colours as they are.
    const std::optional<size_t> index = GradeIndex(_grade);
    if (!index)
        return;
    const Ref<Label> label = _Label();
    label->SetColor(text[*index]);
    label->SetEffectColor(effect[*index]);
}

void GunLabelGrade::SetGrade(GunGrade grade)
{
    _grade = grade;
    _Paint({labelColorNormal, labelColorRare, labelColorEpic, labelColorLegendary},
           {labelEffectColorNormal, labelEffectColorRare, labelEffectColorEpic, labelEffectColorLegendary});
}

void GunLabelGrade::SetGrade(GunGrade grade, std::string text)
{
    SetGrade(grade);
    _Label()->SetText(std::move(text));
}

void GunLabelGrade::SetDisable(bool disable)
{
    // Disabling paints other colours but doesn't touch _grade, so enabling again can restore the
    // normal ones from it.
    if (!disable)
        return SetGrade(_grade);
    _Paint({disableLabelColorNormal, disableLabelColorRare, disableLabelColorEpic, disableLabelColorLegendary},
           {disableLabelEffectColorNormal, disableLabelEffectColorRare, disableLabelEffectColorEpic,
            disableLabelEffectColorLegendary});
}

void GunLabelGrade::HideGradeLabel()
{
    _Label()->SetText("");
}

void GunLabelGrade::SetGradeLabel(GunGrade grade)
{
    // The order must match GradeIndex, common first.
    static constexpr std::array<const char*, 4> kNames = {"Label_COMMON", "Label_RARE", "Label_EPIC",
                                                          "Label_LEGENDARY"};
    SetGrade(grade);
    const std::optional<size_t> index = GradeIndex(grade);
    _Label()->SetText(index ? Localize(kNames[*index]) : "Invalid Grade");
}

// Frames, selectors and stars.

void GunSpriteGrade::SetGrade(GunGrade grade)
{
    // Only common and rare have a frame of their own here; epic, legendary and any other value
    // take the epic frame.
    const engine::SpriteName& name = grade == GunGrade::Common ? spriteNormal
                                     : grade == GunGrade::Rare ? spriteRare
                                                               : spriteEpic;
    GetComponent<Sprite>()->SetImage(name.name);
    if (gradeSelector)
        gradeSelector->Select(static_cast<int>(grade) - 1);
}

void GunGradeSelector::SetGrade(GunGrade grade)
{
    gradeSelector->Select(static_cast<int>(grade) - 1);
}

Ref<Sprite> ZantoGunGrade::GradeSprite()
{
    // The width is read once, before SetGunGrade first changes it. Read again later, it would
    // compound: from an original 20, three stars give 60, and two stars afterwards must give 40,
    // not 120.
    if (!starSprite) {
        starSprite = GetComponent<Sprite>();
        widthOrigin = static_cast<int>(starSprite->Width());
    }
    return starSprite;
}

void ZantoGunGrade::SetGunGrade(int count)
{
    GradeSprite()->SetWidth(static_cast<float>(count * widthOrigin));
}

void ZantoGunGrade::SetGunGrade(int count, uint32_t quality)
{
    SetGunGrade(count);
    // A quality beyond the sprite list keeps the current image; the width has been set either way.
    if (quality < DefsGun::GunPartsGradeSpriteList.size())
        GradeSprite()->SetImage(DefsGun::GunPartsGradeSpriteList[quality]);
}

void GunSlotIcon::UpdateSlot(GunSlot slot)
{
    // Done before the switch, because GunSlot::NONE returns from it and must still hide the badge.
    GetObject().SetActive(slot != GunSlot::NONE);
    const engine::SpriteName* sprite = nullptr;
    const engine::TextKey* key = nullptr;
    switch (slot) {
    case GunSlot::Slot1: sprite = &slot1, key = &slot1LocalKey; break;
    case GunSlot::Slot2: sprite = &slot2, key = &slot2LocalKey; break;
    case GunSlot::SlotDriver: sprite = &slotDriver, key = &slotDriberLocalKey; break;
    default: return;
    }
    // The badge may be filled before it was first active, so its sprite is looked up here.
    if (const Ref<Sprite> spriteSlot = GetComponent<Sprite>())
        spriteSlot->SetImage(sprite->name);
    if (labelSlot)
        labelSlot->SetKey(key->key);
}

// The card.

void GunIcon::OnActivate()
{
    // OnDeactivate removes the same two handlers, so an inactive card gets no updates and relies
    // on its next UpdateGunIcon.
    RadioStation::OnGunEquipped.Add(this, &GunIcon::UpdateGunSlot);
    RadioStation::OnSpecifiedGunUpdate.Add(this, &GunIcon::SpecifiedGunUpdate);
}

void GunIcon::OnDeactivate()
{
    RadioStation::OnGunEquipped.Remove(this, &GunIcon::UpdateGunSlot);
    RadioStation::OnSpecifiedGunUpdate.Remove(this, &GunIcon::SpecifiedGunUpdate);
}

uint32_t GunIcon::GunMasterID() const
{
    // The player record wins when the card has both, and 0 means that it has neither.
    if (_curWASGunInfo)
        return _curWASGunInfo->gun_master_id;
    return _curMasterGunInfo ? _curMasterGunInfo->GunID : 0;
}

void GunIcon::UpdateGunIcon(Shared<WAS_GunInfo> gunInfo, GunSlotCheckType slotCheck, uint32_t slotCheckVar)
{
    // The check type has to be set first, because the drawing below decides by it whether to show
    // a slot badge.
    SetSlotCheck(slotCheck, slotCheckVar);
    _UpdateGunIcon(std::move(gunInfo));
}

void GunIcon::_UpdateGunIcon(Shared<WAS_GunInfo> gunInfo)
{
    // A null record is stored but nothing is redrawn, so the old pictures stay and the caller has
    // to hide the card.
    _curWASGunInfo = std::move(gunInfo);
    if (!_curWASGunInfo)
        return;
    const WAS_GunInfo& gun = *_curWASGunInfo;
    const bool isMax = gun.IsMaxLevel();
    const GunGrade grade = gun.GunGrade();

    if (labelGunName) {
        // Shown explicitly, here and below, since the same card may have drawn a master row
        // before, which hides several of these parts.
        Show(labelGunName, true);
        labelGunName->SetText(gun.GetGunName());
    }
    if (labelGunLevel) {
        Show(labelGunLevel, true);
        labelGunLevel->SetText(std::to_string(gun.gun_level));
    }
    if (labelGunCount) {
        // At the maximum level there is no next goal, so the count stands alone; below it the
        // label gives the count against the number needed.
        Show(labelGunCount, true);
        labelGunCount->SetText(isMax ? FormatValue(gun.gun_count, "N0")
                                     : ArmoryArt::PerMax(gun.gun_count, gun.gun_max_count));
    }
    if (objectLevelSelector) {
        Show(objectLevelSelector, true);
        objectLevelSelector->Select(isMax ? 1 : 0);
    }
    if (progressGunUpgrade) {
        Show(progressGunUpgrade, true);
        // Both sides are cast before dividing, as whole numbers would drop the fraction: 3 cards
        // of 12 fill 0.25 of the bar.
        progressGunUpgrade->SetValue(static_cast<float>(gun.gun_count) / static_cast<float>(gun.gun_max_count));
    }
    if (progressGunUpgradeAddCount) {
        Show(progressGunUpgradeAddCount, true);
        // Clears a preview left by SetAddCount.
        progressGunUpgradeAddCount->SetValue(0);
    }
    if (gunSpriteGradeBackGround)
        gunSpriteGradeBackGround->SetGrade(grade);
    if (gunLabelGradeGunName)
        gunLabelGradeGunName->SetGrade(grade);
    if (gunLabelGradeGunLevel) {
        Show(gunLabelGradeGunLevel, true);
        gunLabelGradeGunLevel->SetGrade(grade);
    }

    if (_currentGunSlotCheckType != GunSlotCheckType::None) {
        // The badge is created at the first draw that needs it and then kept; a later draw without
        // a slot check only hides it.
        if (!gunSlotIcon && templateGunSlot && pivotGunSlot)
            gunSlotIcon = PluginUtil::Instantiate(Ref<GunSlotIcon>{templateGunSlot}, Ref<SceneObject>{pivotGunSlot});
        UpdateGunSlot();
    } else if (gunSlotIcon) {
        gunSlotIcon->GetObject().SetActive(false);
    }

    // Another player's gun is theirs to upgrade: the mark speaks only of the player's own.
    Show(objectUpgrade, IsOwnGun(gun) && gun.EnoughCards());
    if (const auto master = gun.MasterGun())
        _ShowPictures(*master, true);
    if (labelDPS)
        labelDPS->SetText(FormatValue(gun.GetGunScore(), "F0"));
}

void GunIcon::UpdateGunIcon(Shared<MasterGunInfo> gunInfo)
{
    _curMasterGunInfo = std::move(gunInfo);
    if (_curMasterGunInfo)
        _UpdateGunIcon(*_curMasterGunInfo);
}

void GunIcon::_UpdateGunIcon(const MasterGunInfo& row)
{
    if (labelGunName)
        labelGunName->SetText(row.GetLocalName());
    // A master row describes the gun itself, not a player's copy, so it has no level, count or
    // upgrade to show.
    Show(labelGunLevel, false);
    Show(labelGunCount, false);
    Show(progressGunUpgrade, false);
    Show(progressGunUpgradeAddCount, false);
    Show(gunLabelGradeGunLevel, false);
    Show(objectLevelSelector, false);
    Show(objectUpgrade, false);

    const auto grade = static_cast<GunGrade>(row.Rarity_TGunRarity_ID);
    if (gunSpriteGradeBackGround)
        gunSpriteGradeBackGround->SetGrade(grade);
    if (gunLabelGradeGunName)
        gunLabelGradeGunName->SetGrade(grade);
    _ShowPictures(row, false);
    if (labelDPS)
        labelDPS->SetText(FormatValue(row.GetBaseGunScore(), "F0"));
}

void GunIcon::ShowUnavailable(bool gray)
{
    const uint32_t id = GunMasterID();
    // An ID of 0 skips the lookup. Without a row the picture stays as it is, while the company
    // icon, frame and name below still change.
    if (const auto row = id ? MasterTable::Instance()->GetMasterGunInfo(id) : nullptr)
        ArmoryArt::ShowTexture(textureGunImage, row->Icon_AssetBundleName,
                               gray ? Localize("CODE_VALUE_VALUE", row->Icon, "_Gray") : row->Icon);
    if (spriteCompanyIcon)
        spriteCompanyIcon->GrayScale(gray);
    if (gunSpriteGradeBackGround) {
        if (const auto frame = gunSpriteGradeBackGround->GetComponent<Sprite>())
            frame->GrayScale(gray);
    }
    // The name has its own set of disabled colours per grade instead of the sprites' gray scale.
    if (gunLabelGradeGunName)
        gunLabelGradeGunName->SetDisable(gray);
}

void GunIcon::_ShowPictures(const MasterGunInfo& row, bool withTier)
{
    ArmoryArt::ShowTexture(textureGunImage, row.Icon_AssetBundleName, row.Icon);
    if (spriteCompanyIcon) {
        // A company or skill that the master table lacks leaves its picture unchanged rather than
        // clearing it.
        if (const auto company = MasterTable::Instance()->GetMasterGunCompany(row.Company_TGunCompany_ID))
            spriteCompanyIcon->SetImage(company->IconNameSmall_RSprite);
    }
    if (const auto skill = MasterTable::Instance()->GetMasterSkill(row.SkillID_TSkill_ID)) {
        ArmoryArt::ShowTexture(textureSkillIcon, skill->Icon_AssetBundleName, skill->Icon);
        // Only the record path passes true; for a master row the tier widget isn't touched.
        if (withTier && skillTier)
            skillTier->SetGrade(skill->Tier);
    }
}

void GunIcon::SetAddCount(int count)
{
    if (!_curWASGunInfo)
        return;
    // Summed as signed 64-bit, because adding a negative int to an unsigned count would wrap. With
    // 3 cards and a count of -5 the sum is -2, which the label below clamps to 0.
    const int64_t sum = int64_t{count} + _curWASGunInfo->gun_count;
    const uint32_t needed = _curWASGunInfo->gun_max_count;
    if (progressGunUpgradeAddCount)
        progressGunUpgradeAddCount->SetValue(static_cast<float>(sum) / static_cast<float>(needed));
    // Previews the mark as if the cards were already added: with 12 needed, 8 owned and 4 added
    // show it, 3 added don't. The record itself isn't changed.
    Show(objectUpgrade, IsOwnGun(*_curWASGunInfo) && sum >= needed);
    if (labelGunCount)
        labelGunCount->SetText(ArmoryArt::PerMax(static_cast<uint64_t>(std::max<int64_t>(sum, 0)), needed));
}

void GunIcon::EnableGauge(bool enable)
{
    Show(objectGauge, enable);
}

void GunIcon::UpdateGunSlot()
{
    // Runs both from drawing and from the equip announcement, so a badge moves without a full
    // redraw. Cards that never made a badge have nothing to update.
    if (!gunSlotIcon)
        return;
    const uint32_t gunID = GunMasterID();
    if (_currentGunSlotCheckType == GunSlotCheckType::MyEquip) {
        const auto user = LocalUserData::Instance();
        gunSlotIcon->UpdateSlot(_curWASGunInfo ? _curWASGunInfo->GetEquippedSlot(*user) : GunSlot::NONE);
        return;
    }
    // Here _slotCheckVar picks the sponsor whose slots are checked; if no such sponsor is found,
    // the badge keeps its last state.
    if (const auto sponsor = LocalUserData::Instance()->GetSponsorInfo(_slotCheckVar))
        gunSlotIcon->UpdateSlot(sponsor->GetEquippedSlot(gunID));
}

void GunIcon::SpecifiedGunUpdate(uint32_t id)
{
    // A card that shows another player's gun keeps it: the profile's record of the same gun is the player's own.
    if (!_curWASGunInfo || _curWASGunInfo->gun_master_id != id || !IsOwnGun(*_curWASGunInfo))
        return;
    // Goes past UpdateGunIcon on purpose: the slot check set earlier stays in force while the
    // record is replaced by the current one.
    _UpdateGunIcon(LocalUserData::Instance()->GetGunInfo(id));
}
