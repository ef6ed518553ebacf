/*
 * Draws the day's family points, the family's level and the rows and counters that explain
 * donations. DonationGaugeController reads the player's totals from LocalUserData each time and
 * keeps one number of its own, the points of the current pick. Lists hand it that number through
 * AddDonationGauge, cells then ask IsAbleToDonation whether more fits, and Reset drops it. After a
 * donation UpdatingFamilyGauge sweeps the experience bar and ends by writing the exact level
 * state.
 */
#include "social/family/donations/donation_gauge.h"

#include "data/master/defs/defs_gun.h"
#include "data/master/global_value.h"
#include "engine/ui/tweens.h"
#include "net/web/local_user_data.h"
#include "social/chat/rows/request_donation_ui.h"
#include "ui/controls/duration_indicator.h"

namespace ZANTO::Family {

ENGINE_REGISTER(DonationGaugeController)
ENGINE_REGISTER(DonationInfoCell)
ENGINE_REGISTER(DonationInfoGridCell)
ENGINE_REGISTER(DonationInfoUI)
ENGINE_REGISTER(DonationInfo)

namespace {

constexpr float kSweepSeconds = 0.4f;
constexpr float kPopSeconds = 0.2f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kMoveInSeconds = 0.2f;
constexpr float kMoveInFrom = 20;

LocalUserData& Me()
{
    return *LocalUserData::Instance();
}

} // namespace

// Doubles hold 32-bit counts and their sums exactly; only the finished ratio is narrowed to float.
float SafeRatio(double part, double whole)
{
    return whole > 0 ? static_cast<float>(part / whole) : 0;
}

void DonationGaugeController::Reset()
{
    _increasingFamilyPoint = 0;
    // Both bars get the same ratio, so no picked part stands out beyond the points already given.
    const float ratio = SafeRatio(Me().daily_fp, Me().daily_max_fp);
    donatedGauge->SetValue(ratio);
    donationAmountGauge->SetValue(ratio);
    curFPLabel->SetText(Format("{0}/{1}", Me().daily_fp, Me().daily_max_fp));
    increasedLabel->SetText("");
}

void DonationGaugeController::AddDonationGauge(uint32_t donationIncrement)
{
    _increasingFamilyPoint = donationIncrement;
    // The sum is made in double, so it cannot wrap as a 32-bit one could. With 300 of 1000 points
    // given and 200 picked, the bar stands at 0.5.
    donationAmountGauge->SetValue(SafeRatio(double(donationIncrement) + Me().daily_fp, Me().daily_max_fp));
    increasedLabel->SetAlpha(donationIncrement == 0 ? 0 : 1);
    if (donationIncrement != 0)
        increasedLabel->SetText(Format("+{0}", donationIncrement));
}

bool DonationGaugeController::IsAbleToDonation(uint32_t addedFamilyPoint) const
{
    // Widened to 64 bits before adding, so a large pick cannot wrap round and pass. With a cap of
    // 100, 60 given and 30 picked, 10 more fits and 11 does not.
    return uint64_t{Me().daily_max_fp} >= uint64_t{Me().daily_fp} + addedFamilyPoint + _increasingFamilyPoint;
}

void DonationGaugeController::CheckFamilyLevelGauge()
{
    // A player without a family leaves the gauge and its labels as they were.
    const auto& family = Me().family;
    if (!family)
        return;
    const bool top = family->IsMaxLevel();
    maxFamilyLevel->SetActive(top);
    if (top) {
        familyEXPGauge->SetValue(1);
        familyLevelLabel->SetText(std::to_string(GlobalValue::Instance()->family_max_level));
        familyEXPLabel->SetKey("Label_Max_Level");
        return;
    }
    familyEXPGauge->SetValue(SafeRatio(family->family_exp, family->family_max_exp));
    familyLevelLabel->SetText(std::to_string(family->family_level));
    familyEXPLabel->SetText(Localize("CODE_VALUE_PER_MAXVALUE", family->family_exp, family->family_max_exp));
}

void DonationGaugeController::UpdateFamilyLevel(float curValue)
{
    StartRoutine(UpdatingFamilyGauge(curValue));
}

// Sweeps from the value now shown to the new ratio. A target below the start is read as a level
// gained, so the bar runs through full and begins again.
Routine DonationGaugeController::UpdatingFamilyGauge(float to)
{
    const float from = familyEXPGauge->Value();
    const bool levelled = from > to;
    // From 0.9 to 0.2 the way is 1 - 0.9 + 0.2 = 0.3, or 0.75 per second over 0.4 seconds; fmod
    // wraps the value when it passes 1.
    const float speed = (levelled ? 1 - from + to : to - from) / kSweepSeconds;
    float value = from;
    for (float time = 0; time <= kSweepSeconds; co_await engine::NextFrame()) {
        time += Time::Delta();
        value += speed * Time::Delta();
        familyEXPGauge->SetValue(std::fmod(value, 1.0f));
    }
    // The last frame can overshoot the target, so the exact ratio and the new texts are written
    // once the sweep ends.
    CheckFamilyLevelGauge();
    const Ref<SceneObject> level = &familyLevelLabel->GetObject();
    const Ref<SceneObject> exp = &familyEXPLabel->GetObject();
    if (levelled) {
        level->SetLocalScale(Vec3{1.2f, 1.2f, 1});
        for (const Ref<SceneObject>& label : {exp, level}) {
            engine::Tweens::Cancel(label);
            engine::Tweens::Scale(label, Vec3{1}, kPopSeconds, {.ease = engine::Ease::easeOutBack, .unscaled = true});
        }
    }
    familyEXPLabel->SetAlpha(0);
    engine::Tweens::Fade(exp, 1, kFadeSeconds);
    co_await engine::NextFrame();
}

void DonationInfoCell::UpdateCellData(const Any& data)
{
    const DonationInfoCellData& row = data.Get<DonationInfoCellData>();
    contentLabel->SetText(row.content);
    familyPointLabel->SetText(Format("{0} FP", row.familyPoint));
    if (row.delay > 0)
        StartRoutine(Routine_MoveIn(row.delay, 0, kMoveInFrom));
}

Routine DonationInfoCell::Routine_MoveIn(float delay, float, float startX)
{
    contentPivot->SetActive(false);
    // The resting place has to be read before the shift, because the tween returns the row to it.
    const Vec3 target = contentPivot->LocalPosition();
    contentPivot->SetLocalPosition(target + Vec3{startX, 0, 0});
    co_await engine::Seconds(delay);
    contentPivot->SetActive(true);
    engine::Tweens::Cancel(contentPivot);
    engine::Tweens::MoveLocal(contentPivot, target, kMoveInSeconds,
                              {.ease = engine::Ease::easeOutBack, .unscaled = true});
}

void DonationInfoGridCell::UpdateCellData(const Any& data)
{
    // Data of another type leaves the cell unchanged.
    const auto* gift = data.TryGet<Chat::DonationListPopupData::DonationInfo>();
    if (!gift)
        return;
    // Markup goes off before the text is set, so that tag-like characters in a name are shown as
    // typed.
    info->SetMarkup(false);
    info->SetText(Format("x{0} {1}", gift->count, gift->name));
    newIcon->SetActive(gift->isNew);
}

void DonationInfoUI::OnActivate()
{
    SetActive(true);
    const ServerConstants& rules = *GlobalValue::Instance();
    commonDonated->SetKey("Label_Family_DonateCount_Common");
    rareDonated->SetKey("Label_Family_DonateCount_Rare");
    commonDonatedCount->SetText(std::to_string(Me().GetDonationCount(GunGrade::Common)));
    rareDonatedCount->SetText(std::to_string(Me().GetDonationCount(GunGrade::Rare)));
    commonMaxDonationCount->SetText(Format("/{0}", rules.family_gun_donation_common_limit_per_day));
    rareMaxDonationCount->SetText(Format("/{0}", rules.family_gun_donation_rare_limit_per_day));
    refreshAfter->SetKey("Label_Family_DonateRefresh");
    // One reading of the clock serves both the date and the subtraction, so midnight cannot fall
    // between them. At 21:30 the remainder is two and a half hours.
    const DateTime now = DateTime::Now();
    refreshAfterTime->SetText(VantorTool::DurationIndicator::SecondsToString(now.Date().AddDays(1) - now,
                                                                             VantorTool::DurationIndicator::Default));
}

} // namespace ZANTO::Family
