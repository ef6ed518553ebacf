/*
 * Drives the robbery displays during a battle and on its result screen. In battle, the controller
 * passes each call on to the info panel and the car strip, and leaves out whichever is not
 * assigned. Cars move by their own frame updates, while the truck gauge and the result count run
 * as routines that read amounts stored just before they start. The truck runs on real time; the
 * cars and the result count use the ordinary frame delta.
 */
#include "battle/hud/robbery/robbery_ui.h"

#include "battle/flow/item_manager.h"

#include "data/assets/resource_manager.h"
#include "engine/base/numbers.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "ui/controls/time_left.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(RobberyImportIconUI)
ENGINE_REGISTER(RobberyInfoUI, addValue)
ENGINE_REGISTER(RobberyCarIconUI)
ENGINE_REGISTER(RobberyGameUI)
ENGINE_REGISTER(BattleRobberyUIController)
ENGINE_REGISTER(EventTruckUI)
ENGINE_REGISTER(ResultRobberyUI)

namespace {

// With the period below this counts 200 a second: 1 / 0.05 = 20 steps of 10.
constexpr float kCountStep = 10;
constexpr float kCountPeriod = 0.05f;

// Made an integer before formatting, so ToInt decides what becomes of the fraction, not the
// format.
std::string Whole(double value)
{
    return FormatValue(static_cast<double>(engine::ToInt<int64_t>(value)), "N0");
}

} // namespace

std::string ZANTO::GradeSprite(uint32_t grade)
{
    // The order must match BattleGrade, since the grade is the index: 0 gives the S sprite, 4 the
    // D sprite, and 5 or more an empty name. Callers take the empty name as a sign to keep the
    // sprite they have.
    static constexpr std::array<std::string_view, 5> kSprites{"Icon_Sgrade", "Icon_Agrade", "Icon_Bgrade",
                                                              "Icon_Cgrade", "Icon_Dgrade"};
    return grade < kSprites.size() ? std::string{kSprites[grade]} : std::string{};
}

std::string LootText(double value)
{
    // "{0:###,###,###}": a whole number, thousands grouped, and no digit at all for zero.
    const double rounded = engine::Round(value);
    // Tested after rounding, so 0.4 shows nothing as well, while 1234567 reads 1,234,567.
    return rounded == 0 ? std::string{} : Format("{0:###,###,###}", rounded);
}

void RobberyImportIconUI::SetMode(int32_t type)
{
    rewardIcon->Select(type);
}

void RobberyImportIconUI::SetImport(float value)
{
    // Kept unrounded, because AddImport builds on it: two additions of 0.4 to zero show nothing at
    // 0.4 and then 1 at 0.8.
    importValue = value;
    importLabel->SetText(LootText(importValue));
}

void RobberyInfoUI::SetGameTime(TimeSpan time)
{
    if (timeLabel)
        timeLabel->SetTime(time);
}

void RobberyInfoUI::StartTime()
{
    if (timeLabel)
        timeLabel->StartTime();
}

void RobberyInfoUI::SetMode(int32_t mode)
{
    if (earnedLabel)
        earnedLabel->SetMode(mode);
}

void RobberyInfoUI::SetImportValue(float value)
{
    if (earnedLabel)
        earnedLabel->SetImport(value);
}

void RobberyInfoUI::AddImportValue(float value)
{
    if (earnedLabel)
        earnedLabel->AddImport(value);
}

void RobberyInfoUI::addValue()
{
    // Checked before adding and before booking the next call, so a disabled panel ends the chain.
    // Enabling it again later does not resume the count; addValue has to be called anew.
    if (!IsActiveAndEnabled())
        return;
    AddImportValue(kCountStep);
    CallAfter(kCountPeriod, &RobberyInfoUI::addValue);
}

// Also restarts a car under way, from its starting point. It runs on the car's first frame and
// again from StartAll, so the later of the two sets the start of the trip.
void RobberyCarIconUI::StartMove()
{
    startMove = true;
    nowTime = 0;
    icon->SetActive(true);
}

void RobberyCarIconUI::OnFrame()
{
    if (!startMove)
        return;
    // An arrival time of zero or less puts the car straight at its end instead of dividing by
    // zero.
    float progress = arriveTime > 0 ? nowTime / arriveTime : 1;
    if (progress > 1) {
        startMove = false;
        icon->SetActive(false);
        // The last step usually overshoots; held at 1, the car ends on ToPos and not beyond it.
        progress = 1;
    }
    // A weighted mean of both ends: 1 second into a 4-second trip gives 0.25, a quarter of ToPos
    // and three quarters of FromPos. The time advances afterwards, so the first frame shows the
    // car exactly at FromPos.
    icon->SetPosition(ToPos->Position() * progress + FromPos->Position() * (1 - progress));
    nowTime += Time::Delta();
}

void RobberyGameUI::AddIcon(int32_t id, float arriveTime)
{
    const Ref<RobberyCarIconUI> car = ItemManager::Instance()->CreateRobberyCarIconUI();
    if (!car)
        return;
    const Ref<SceneObject> copy{car->GetObject()};
    copy->SetParent(iconParent);
    copy->ResetLocalTransform();
    car->arriveTime = arriveTime;
    // The old icon goes before its entry is overwritten, as the map is how the strip reaches it.
    // When no new car could be made, the early return above leaves the old one in place.
    if (const auto old = carIcons.find(id); old != carIcons.end() && old->second)
        old->second->GetObject().Destroy();
    carIcons[id] = car;
}

void RobberyGameUI::StartAll()
{
    for (const auto& [id, car] : carIcons)
        if (car)
            car->StartMove();
}

void BattleRobberyUIController::InitData(TimeSpan leftSecond, int32_t mode)
{
    if (!robberyInfoUI)
        return;
    robberyInfoUI->SetGameTime(leftSecond);
    robberyInfoUI->SetMode(mode);
}

void BattleRobberyUIController::OnStart_Battle()
{
    if (robberyInfoUI)
        robberyInfoUI->StartTime();
    if (robberyGameUI)
        robberyGameUI->StartAll();
}

void BattleRobberyUIController::OnEnd_Battle()
{
    if (robberyInfoUI)
        robberyInfoUI->SetActive(false);
    if (robberyGameUI)
        robberyGameUI->SetActive(false);
}

void BattleRobberyUIController::SetImportValue(float value)
{
    if (robberyInfoUI)
        robberyInfoUI->SetImportValue(value);
}

void BattleRobberyUIController::AddCarIcon(int32_t id, float time)
{
    if (robberyGameUI)
        robberyGameUI->AddIcon(id, time);
}

void EventTruckUI::SetGrade(uint32_t grade)
{
    if (const std::string sprite = ZANTO::GradeSprite(grade); !sprite.empty())
        gradeSprite->SetImage(sprite);
}

void EventTruckUI::SetLootingRatio(float ratio, int32_t total)
{
    // The gauge is emptied and both amounts are stored before the routine starts, because _Looting
    // reads them from the members.
    gauge->SetValue(0);
    _lootingRatio = ratio;
    _totalAmount = total;
    StartRoutine(_Looting(delayTime, duration));
}

Routine EventTruckUI::_Looting(float delay, float time)
{
    // Real time: the truck fills while the battle stands still.
    for (float waited = 0; waited < delay; waited += Time::RealDelta())
        co_await engine::NextFrame{};
    // The share gained per second: a ratio of 0.6 over 2 seconds fills 0.3 a second, so after one
    // second a total of 5000 reads 1,500. A time of zero or less fills the whole ratio in one
    // second.
    const float speed = time > 0 ? _lootingRatio / time : _lootingRatio;
    for (float ratio = 0; ratio < _lootingRatio;) {
        ratio += speed * Time::RealDelta();
        const float shown = engine::Clamp01(ratio);
        gauge->SetValue(shown);
        lootedAmount->SetText(Whole(_totalAmount * static_cast<double>(shown)));
        co_await engine::NextFrame{};
    }
    // The loop stops on the first step at or past the ratio, so the exact figures are written once
    // more.
    gauge->SetValue(_lootingRatio);
    lootedAmount->SetText(Whole(_totalAmount * static_cast<double>(_lootingRatio)));
}

void ResultRobberyUI::SetGrade(uint32_t grade)
{
    if (const std::string sprite = ZANTO::GradeSprite(grade); !sprite.empty())
        gradeSprite->SetImage(sprite);
}

void ResultRobberyUI::SetUserProfile(const std::string& mNick, const std::string& oNick,
                                     const Shared<engine::Texture>& /*mProfile*/,
                                     const Shared<engine::Texture>& /*oProfile*/)
{
    myNick->SetText(mNick);
    opponentNick->SetText(oNick);
}

void ResultRobberyUI::SetLootedAmount(int32_t amount, int32_t max)
{
    lootedAmount = amount;
    maxiumAmount = max;
    // The opponent's label shows the full amount during the delay, before the count takes from it.
    opponentAmount->SetText(FormatValue(max, "N0"));
    StartRoutine(_CountOver(delayLootingStartTime, lootingDuration));
}

Routine ResultRobberyUI::_CountOver(float delay, float time)
{
    co_await engine::Seconds(delay);
    double mine = 0;
    double rest = maxiumAmount;
    const double speed = time > 0 ? lootedAmount / static_cast<double>(time) : lootedAmount + 1.0;
    while (mine <= lootedAmount) {
        // One step leaves the opponent and reaches the player, so both always add up to the
        // maximum. With 300 of 1000 over one second, half a second gives 150 and 850.
        const double step = speed * Time::Delta();
        mine += step;
        rest -= step;
        myAmount->SetText(FormatValue(mine, "N0"));
        opponentAmount->SetText(FormatValue(rest, "N0"));
        co_await engine::NextFrame{};
    }
    // The count runs until it has passed the looted amount, so the true figures replace the
    // overshoot: 300 and 700 in that example.
    myAmount->SetText(FormatValue(lootedAmount, "N0"));
    opponentAmount->SetText(FormatValue(maxiumAmount - lootedAmount, "N0"));
}
