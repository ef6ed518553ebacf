/*
 * Draws HP as bars and numbers, on the HUD and over units in the world. Values come in through
 * InitHpInfo, which sets everything at once, or SetHpInfo, which sets targets that OnFrame then
 * moves the bars towards. Bars work in shares of the maximum, from 0 to 1, while the text shows
 * points. The car and PvP gauges add malfunction marks and a swelling number. HPGaugeManager
 * creates gauges that follow a unit, and ZantoHpBar is a simple bar turned to the camera.
 */
#include "battle/hud/gauges/hp_gauge.h"

#include "battle/units/health_system.h"
#include "battle/units/trans_form_offset.h"
#include "data/assets/resource_manager.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/tweens.h"
#include "net/protocol/battle_records.h"
#include "ui/world/followers.h"

ENGINE_REGISTER(ZantoHPGauge)
ENGINE_REGISTER(ZantoHPGaugeCar)
ENGINE_REGISTER(ZantoHPGaugePVP)
ENGINE_REGISTER(HPGaugeManager)
ENGINE_REGISTER(ZantoHpBar)

namespace {

/// A gain climbs by this share of the bar a second.
constexpr float kGainRate = 0.1f;
// Closing a share of the gap each frame never quite reaches the end, so the last thousandth is
// jumped.
constexpr float kSnapGap = 0.001f;
constexpr float kBlinkSeconds = 2;
constexpr float kBlinkPeriod = 0.2f;
constexpr float kShakeBack = 0.3f;
/// How many points the PvP number swells on a loss.
constexpr float kHighlightGrowth = 5;
const engine::TweenOptions kShakeMotion{.ease = engine::Ease::easeOutElastic, .unscaled = true};

float Ratio(float value, float maximum)
{
    // A maximum of zero or less gives an empty bar instead of a division by zero.
    return maximum > 0 ? value / maximum : 0;
}

} // namespace

void ZantoHPGauge::OnFirstFrame()
{
    // The rest place that ShakeGauge returns to.
    initLocalPosition = GetObject().LocalPosition();
    // Values that arrived before the first frame stay; a gauge nobody fed starts full.
    if (oldHP < 0)
        val = targetVal = slowVal = recoverVal = 1;
}

void ZantoHPGauge::OnFrame()
{
    // Losses land at once and gains climb: from 0.4 to 0.6 at 0.1 a second takes about two
    // seconds.
    if (val > targetVal)
        val = targetVal;
    else if (val < targetVal)
        val = std::min(targetVal, val + engine::Time::Delta() * kGainRate);
    UpdateGauge();
    UpdateSubValues();
}

void ZantoHPGauge::UpdateGauge()
{
    fast->SetValue(val);
    slow->SetValue(slowVal);
}

void ZantoHPGauge::UpdateSubValues()
{
    // While the blink runs, _BlinkRecovery owns this bar and shows the old limit on it.
    if (recover && !_blinking)
        recover->SetValue(recoverVal);
    // The slow bar trails a loss by closing the share speedGapInv of the gap each frame. With a
    // share of 0.1, slowVal 0.8 and val 0.5 give 0.77, then 0.743. On a gain the gap is negative,
    // so it moves along with val.
    if (slowVal - val > kSnapGap)
        slowVal = std::clamp(slowVal - (slowVal - val) * speedGapInv, 0.f, 1.f);
    else
        slowVal = val;
    // potionRecover stands at the target, so the thumb a heal turned on goes away once the
    // climbing bar arrives there.
    if (potionThumb && potionRecover && val >= potionRecover->Value())
        potionThumb->SetActive(false);
}

// Sets all bars without a climb or a trail: 50 of 200 puts them at 0.25. Storing oldHP here also
// keeps OnFirstFrame from filling the gauge.
void ZantoHPGauge::InitHpInfo(float HP, float recoveryMaxHP, float maxHP)
{
    oldHP = HP;
    oldRecoveryHP = recoveryMaxHP;
    oldMaxHP = maxHP;
    const float a = Ratio(HP, maxHP);
    if (potionRecover)
        potionRecover->SetValue(a);
    val = targetVal = slowVal = a;
    recoverVal = Ratio(recoveryMaxHP, maxHP);
    UpdateHPText(HP);
    // The bars show the values at once: a gauge fed while hidden, as the HUD's are until the duel starts, would
    // otherwise come into view for a frame with its bars as they were and the potion bar full over them.
    UpdateGauge();
    if (recover && !_blinking)
        recover->SetValue(recoverVal);
}

void ZantoHPGauge::SetHpInfo(float currentHP, float recoveryMaxHP, float maxHP,
                             const Shared<ZantoPacket::DamageTypeUnit>& damageType, bool force)
{
    UpdateHPValues(currentHP, recoveryMaxHP, maxHP, damageType, force);
    UpdateHPText(currentHP);
}

// Takes new values and leaves gains to OnFrame. The old fields are overwritten only after the
// damage type is handled, because the blink needs the previous recovery limit.
void ZantoHPGauge::UpdateHPValues(float currentHP, float recoveryMaxHP, float maxHP,
                                  const Shared<ZantoPacket::DamageTypeUnit>& damageType, bool force)
{
    targetVal = Ratio(currentHP, maxHP);
    if (damageType) {
        // Losing regeneration blinks the limit that was just lost, measured against the new
        // maximum. A blink already running is stopped first, so two never drive the same bar.
        if (damageType->hp_effect == static_cast<int32_t>(ZANTO::HpEffectType::Remove_Hp_Regen)) {
            _blink.Stop();
            if (IsActive())
                _blink = StartRoutine(_BlinkRecovery(Ratio(oldRecoveryHP, maxHP)));
        } else if (damageType->hp_effect == static_cast<int32_t>(ZANTO::HpEffectType::Heal) && potionThumb) {
            potionThumb->SetActive(true);
        }
    }
    oldHP = currentHP;
    oldMaxHP = maxHP;
    oldRecoveryHP = recoveryMaxHP;
    if (potionRecover)
        potionRecover->SetValue(targetVal);
    // A negative recovery limit is shown as none.
    recoverVal = std::max(0.f, Ratio(recoveryMaxHP, maxHP));
    // A loss shows on the bar as the number does, whenever in the frame it comes: fed after this gauge's own frame, it
    // would show the old bar beside the new number until the next one, a bar left at a rival whose number reads 0.
    if (force || val > targetVal) {
        val = targetVal;
        fast->SetValue(val);
    }
}

// Holds the recovery bar at the old limit for two seconds while its alpha ramps from 0 to 1 every
// 0.2 seconds: at 0.25 seconds it is 0.05 / 0.2 = 0.25. Once _blinking is cleared, UpdateSubValues
// moves the bar to recoverVal.
Routine ZantoHPGauge::_BlinkRecovery(float oldLimit)
{
    _blinking = true;
    const float start = engine::Time::Now();
    while (engine::Time::Now() - start < kBlinkSeconds) {
        co_await engine::NextFrame{};
        const float elapsed = engine::Time::Now() - start;
        if (recover) {
            recover->SetValue(oldLimit);
            recover->SetAlpha(std::fmod(elapsed, kBlinkPeriod) / kBlinkPeriod);
        }
    }
    if (recover)
        recover->SetAlpha(1);
    _blinking = false;
}

void ZantoHPGauge::ShakeGauge()
{
    if (damageEff) {
        // Switched off and on again, so that an effect still active from the last hit restarts.
        if (damageEff->IsActiveSelf())
            damageEff->SetActive(false);
        damageEff->SetActive(true);
    }
    // A gauge whose rest place was never taken does not shake.
    if (initLocalPosition == Vec3{})
        return;
    // Draws points from the square until one falls inside the unit circle, which spreads them
    // evenly over the circle.
    Vec2 point;
    do
        point = {engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
    while (glm::dot(point, point) > 1);
    const Ref<SceneObject> object{GetObject()};
    // The kick is 7 to 10 to the right and 2 to 3 up: x = 0.9 gives 9, while x = 0.2 or a negative
    // x gives 7. The tween then springs back to the rest place, not to where the kick began, so
    // repeated hits do not make the gauge drift.
    object->SetLocalPosition(object->LocalPosition() +
                             Vec3{std::max(7.f, 10 * point.x), std::max(2.f, 3 * point.y), 0});
    engine::Tweens::Cancel(object);
    engine::Tweens::MoveLocal(object, initLocalPosition, kShakeBack, kShakeMotion);
}

void ZantoHPGauge::UpdateHPText(float currentHP)
{
    // Rounded to whole points, so 0.4 reads 0.
    if (text)
        text->SetText(FormatValue(std::round(currentHP), "F0"));
}

void ZantoHPGaugeCar::OnCreate()
{
    // Taken once, as SetMalfunctionPoint measures its marks against the full width of the bar.
    _hpWidth = fast->Width();
    _hpPivot = fast->GetPivot();
}

void ZantoHPGaugeCar::SetMalfunctionPoint(int index, float point)
{
    if (index < 0 || index >= static_cast<int>(malfunctionPoints.size()))
        return;
    // Marks are placed from the bar's pivot. At width 200 a point of 0.25 lies 150 away, to the
    // left when the pivot is on the right. An index outside the list is ignored.
    const float x = (1 - point) * _hpWidth;
    malfunctionPoints[index]->SetLocalPosition({_hpPivot == engine::Pivot::Right ? -x : x, 0, 0});
}

void ZantoHPGaugePVP::SetHpInfo(float currentHP, float recoveryMaxHP, float maxHP,
                                const Shared<ZantoPacket::DamageTypeUnit>& damageType, bool force)
{
    // Repeated values stop here, before they touch the bars or the number.
    if (currentHP == oldHP && recoveryMaxHP == oldRecoveryHP)
        return;
    // Compared before the base call, which overwrites oldHP. A loss during a running highlight
    // only rewinds its clock; a second routine would take the swollen size as its start.
    if (currentHP < oldHP && text && highlightDuration > 0) {
        if (highlighting || !IsActive())
            highlightTime = 0;
        else
            StartRoutine(_Highlight(text->FontSize()));
    }
    ZantoHPGauge::SetHpInfo(currentHP, recoveryMaxHP, maxHP, damageType, force);
}

Routine ZantoHPGaugePVP::_Highlight(float startSize)
{
    highlighting = true;
    highlightTime = 0;
    const float d = highlightDuration;
    while (highlightTime < 1) {
        // The clock gains delta / d a frame and ends at 1, so the whole run lasts d seconds. With
        // d = 0.5 and a start size of 20, t = 0 gives 20, t = 0.25 gives 24 (20 + 4.375, floored),
        // and from t = 0.5 it holds 25 until the size is put back.
        const float t = highlightTime;
        const float cubic = t / d - 1;
        text->SetFontSize(t <= d ? std::floor(startSize + kHighlightGrowth * (cubic * cubic * cubic + 1))
                                 : startSize + kHighlightGrowth);
        highlightTime += engine::Time::Delta() / d;
        co_await engine::NextFrame{};
    }
    text->SetFontSize(startSize);
    highlighting = false;
}

void HPGaugeManager::AddHPGauge(const Ref<ZantoHPGauge>& gauge)
{
    // Null and gauges already listed are ignored, so each gauge stands in the list once.
    if (gauge && std::ranges::find(HpGauges, gauge) == HpGauges.end())
        HpGauges.push_back(gauge);
}

void HPGaugeManager::RemoveHPGauge(const Ref<ZantoHPGauge>& gauge)
{
    std::erase(HpGauges, gauge);
}

ZANTO::HP_GAUGE_TYPE HPGaugeManager::BindType(ZANTO::CharType type)
{
    // Types other than car and driver get the shooter's gauge.
    switch (type) {
    case ZANTO::CharType::Car: return ZANTO::HP_GAUGE_TYPE::CAR_HP_GAUGE;
    case ZANTO::CharType::Driver: return ZANTO::HP_GAUGE_TYPE::DRIVER_HP_GAUGE;
    default: return ZANTO::HP_GAUGE_TYPE::SHOOTER_HP_GAUGE;
    }
}

Ref<ZantoHPGauge> HPGaugeManager::CreateHPGauge(ZANTO::CharType type, const TransFormOffset& t)
{
    // The asset is looked up by the enum value's own name, so renaming a HP_GAUGE_TYPE value means
    // renaming its asset too.
    const auto original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "ui_battle", std::string{EnumName(BindType(type))}, LoadedAssetType::InGameAsset);
    if (!original)
        return nullptr;
    const auto copy = engine::Instantiate(Ref<SceneObject>{original}, Ref<SceneObject>{GetObject()});
    auto gauge = copy->GetComponentInChildren<ZantoHPGauge>(true);
    if (!gauge)
        return nullptr;
    const auto follow = copy->AddComponent<PositionFollow>();
    // The offset comes from the unit's TransFormOffset, so the follower's automatic one is turned
    // off.
    follow->target = t.target;
    follow->useAutoOffset = false;
    follow->offset = t.offset;
    AddHPGauge(gauge);
    return gauge;
}

void ZantoHpBar::SetHp(float ratio)
{
    if (slider)
        slider->SetValue(ratio);
}

void ZantoHpBar::OnFirstFrame()
{
    camera = engine::Camera::Main();
    // The bar's own placement, added to offset on each frame while it follows something.
    _localPos = GetObject().LocalPosition();
}

void ZantoHpBar::OnFrame()
{
    SceneObject& bar = GetObject();
    if (follow) {
        // Moved onto the target first, because ToWorld works from the bar's current place; the
        // offset is then applied from there.
        bar.SetPosition(follow->Position());
        bar.SetPosition(bar.ToWorld(offset + _localPos));
    }
    if (!camera)
        return;
    // Faces along the camera's backward direction, upright.
    const Vec3 back = -camera->GetObject().Forward();
    const Vec3 euler = glm::eulerAngles(engine::LookRotation(back, engine::kUp));
    // Dropping the z angle keeps the bar from rolling.
    bar.SetRotation(Quat{Vec3{euler.x, euler.y, 0}});
}
