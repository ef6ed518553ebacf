/*
 * Fills the stat panel of one gun, from either an owned gun's record or a bare master row. Each
 * UpdateGunStat overload keeps its source and clears the other one, writes the header, then runs
 * through the rows and passes a value, a bonus and a format to _UpdateStat. The row index doubles
 * as the GunMainStatType value, so the order of the label lists has to follow that enum. Tooltips
 * read the stored record later, which is why they work only after the overload for an owned gun
 * has run.
 */
#include "lobby/armory/guns/gun_stat_ui.h"

#include "data/master/rows/guns.h"
#include "net/web/records/gun_records.h"
#include "ui/controls/grades.h"
#include "ui/tooltip.h"

using MasterData::MasterGunInfo;
using MasterData::WAS_GunInfo;
using enum GunMainStatType;

ENGINE_REGISTER(GunStatUI, OnToolTipDamage, OnToolTipStability, OnToolTipMagazine, OnToolTipFirerate, OnToolTipPiercing,
                OnToolTipHeadShot, OnToolTipCriticalMultiplier, OnToolTipCriticalOdds, OnCloseToolTip)
ENGINE_REGISTER(StatPanel, OnUpgradeCancel)

namespace {

// Marks where the percentages begin. IsPercentRow compares positions, so a stat placed after this
// one in the enum is formatted as a percentage, and one placed before it as a whole number.
constexpr auto kFirstPercentRow = static_cast<size_t>(HEAD_SHOT_MULTIPLIER);

const char* FormatOf(bool isPercentValue)
{
    return isPercentValue ? "P1" : "N0";
}

bool IsPercentRow(size_t row)
{
    return row >= kFirstPercentRow;
}

/// The value of a row for a gun that is not owned, as its master row has it.
float MasterValue(const MasterGunInfo& row, GunMainStatType type)
{
    switch (type) {
    case DAMAGE: return row.Damage;
    case STABILITY: return row.Stability;
    case MAGAZINE_SIZE: return row.MagazineSize;
    case FIRERATE: return row.Firerate;
    case PIERCING: return row.Piercing;
    case HEAD_SHOT_MULTIPLIER: return row.HeadMultiplier;
    case CRITICAL_MULTIPLIER: return row.CriMultiplier;
    case CRITICAL_ODDS: return row.CriOdds;
    default: return 0;
    }
}

// Only four stats have an explanatory line; for the others the null goes on to
// StatTooltipText::Text as the key.
const char* DescriptionKey(GunMainStatType type)
{
    switch (type) {
    case STABILITY: return "Label_StatsDesc_GunStabil";
    case PIERCING: return "Label_StatsDesc_GunPier";
    case CRITICAL_MULTIPLIER: return "Label_StatsDesc_CriDamage";
    case CRITICAL_ODDS: return "Label_StatsDesc_CriRate";
    default: return nullptr;
    }
}

} // namespace

// Count doubles as "no such stat in the record". Callers test for it before they ask the record
// for a value, and a row type not listed here ends up there too.
GunStatType GunStatUI::StatKindOf(GunMainStatType row)
{
    switch (row) {
    case DAMAGE: return GunStatType::DAMAGE;
    case MAGAZINE_SIZE: return GunStatType::MAGAZINE_SIZE;
    case FIRERATE: return GunStatType::FIRERATE;
    case PIERCING: return GunStatType::PIERCING;
    case HEAD_SHOT_MULTIPLIER: return GunStatType::HEAD_SHOT_MULTIPLIER;
    case CRITICAL_MULTIPLIER: return GunStatType::CRITICAL_MULTIPLIER;
    case CRITICAL_ODDS: return GunStatType::CRITICAL_ODDS;
    default: return GunStatType::Count;
    }
}

void GunStatUI::_ShowHeader(const MasterGunInfo& row, std::string level)
{
    labelGunName->SetText(row.GetLocalName());
    labelLevel->SetText(std::move(level));
    labelCategory->SetKey(Format("Label_Gun_Category_{0}", row.Category));
    labelGrade->SetKey(Format("Label_Gun_Rarity_{0}", row.Rarity_TGunRarity_ID));
    // Rarity ids are shifted down by one for the grade: rarity 3 becomes grade 2.
    if (spriteGunTier)
        spriteGunTier->SetGrade(row.Rarity_TGunRarity_ID - 1);
}

// The gun must not be null, since it is dereferenced straight away. Without a master row the
// labels keep their text.
void GunStatUI::UpdateGunStat(const Shared<WAS_GunInfo>& gunInfo)
{
    _gunWASInfo = gunInfo;
    _gunMasterInfo = nullptr;
    const WAS_GunInfo& gun = *gunInfo;
    const auto row = gun.MasterGun();
    if (!row)
        return;
    _ShowHeader(*row, gun.IsMaxLevel() ? Localize("Label_Max_Level") : Localize("CODE_LEVEL", gun.gun_level));
    // Stops at the shortest of kRows and the two label lists, so a layout with six value labels
    // and eight names fills six rows.
    for (size_t index = 0; index < kRows && index < labelStat.size() && index < labelStatName.size(); ++index) {
        const auto type = static_cast<GunMainStatType>(index);
        const GunStatType kind = StatKindOf(type);
        // Stability is taken from the master row and gets a bonus of 0, so it is drawn in the
        // plain colours.
        const float base = kind == GunStatType::Count ? row->Stability : gun.GetBaseStat(kind);
        const float bonus = kind == GunStatType::Count ? 0 : gun.GetAddedStat(kind);
        _UpdateStat(labelStat[index], labelStatName[index], base, bonus, IsPercentRow(index));
    }
}

// Shows the gun as at level 1 without bonuses. Clearing the record also turns the tooltips off,
// because _ShowToolTip returns when there is none.
void GunStatUI::UpdateGunStat(const Shared<MasterGunInfo>& masterInfo)
{
    _gunMasterInfo = masterInfo;
    _gunWASInfo = nullptr;
    _ShowHeader(*masterInfo, Localize("CODE_LEVEL", 1));
    for (size_t index = 0; index < kRows && index < labelStat.size() && index < labelStatName.size(); ++index)
        _UpdateStat(labelStat[index], labelStatName[index], MasterValue(*masterInfo, GunMainStatType(index)), 0,
                    IsPercentRow(index));
}

void GunStatUI::_UpdateStat(const Ref<Label>& statLabel, const Ref<Label>& statNameLabel, float stat, float addStat,
                            bool isPercentValue) const
{
    const char* format = FormatOf(isPercentValue);
    // One decision drives the text and both colours. The plain colours are set again as well,
    // since the same labels are reused when another gun is shown.
    const bool bonus = BonusShows(addStat, format);
    statLabel->SetText(bonus
                           ? Localize("Label_Value_Stat_Bonus", FormatValue(stat, format), FormatValue(addStat, format))
                           : FormatValue(stat, format));
    statNameLabel->SetColor(bonus ? colorStatNameUpgrade : colorStatName);
    statLabel->SetColor(bonus ? colorStatUpgrade : colorStat);
}

// Needs a stored record and does not check for it; _ShowToolTip does so before calling.
std::string GunStatUI::_GetToolTipMsg(GunMainStatType type, bool isPercentValue) const
{
    const WAS_GunInfo& gun = *_gunWASInfo;
    const char* format = FormatOf(isPercentValue);
    const auto index = static_cast<size_t>(type);
    const GunStatType kind = StatKindOf(type);

    StatTooltipText text{index < labelStatName.size() ? labelStatName[index]->Text() : ""};
    const auto row = gun.MasterGun();
    // The level line uses gun_stats alone; the company, talent, add-on and family parts follow as
    // separate bonus lines. For stability it falls back to the master row, or to 0 without one,
    // and those lines are skipped.
    const float levelValue = kind == GunStatType::Count ? (row ? row->Stability : 0) : gun.gun_stats.GetGunStat(kind);
    text.Level(gun.GetGunName(), gun.gun_level, levelValue, format);
    if (kind != GunStatType::Count) {
        text.Bonus("Label_ToolTip_Company_Bonus", gun.gun_bonus_stats.GetGunStat(kind), format)
            .Bonus("Label_ToolTip_Talent_Bonus", gun.talent_bonus_stats.GetGunStat(kind), format)
            .Bonus("Label_ToolTip_Gun_AddOn_Bonus", gun.gun_addon_stats.GetGunStat(kind), format)
            .Bonus("Label_ToolTip_Family_Bonus", gun.family_bonus_stats.GetGunStat(kind), format);
    }
    return text.Text(DescriptionKey(type));
}

void GunStatUI::_ShowToolTip(GunMainStatType type)
{
    const auto index = static_cast<size_t>(type);
    // The label is also the object that the tooltip is shown at, so a row without a name label has
    // no tooltip.
    if (!_gunWASInfo || index >= labelStatName.size())
        return;
    TooltipPopup::Show(_GetToolTipMsg(type, IsPercentRow(index)), labelStatName[index]->GetObject());
}

void GunStatUI::OnCloseToolTip()
{
    TooltipPopup::Hide();
}

void StatPanel::OnUpgradeCancel()
{
    // Each part is optional in the layout, so each is tested before it is hidden.
    if (upgradeConfirmBtn)
        upgradeConfirmBtn->SetActive(false);
    if (statNew)
        statNew->GetObject().SetActive(false);
    if (sliderUpgrade)
        sliderUpgrade->GetObject().SetActive(false);
}
