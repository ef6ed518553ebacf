/*
 * Shows the story box as locked, waiting or ready, and animates the gain of the latest star.
 * UpdateUI draws the state from the star count and the box's end time; during a wait a routine
 * rewrites the time left and calls UpdateUI again at the end. ShowRewardPopup makes the same two
 * checks to decide what a press does. ActionStart puts its values into Fsm, and StoryBoxFillAction
 * reads values of the same names from its graph to move the slider.
 */
#include "modes/story/story_box_ui.h"

#include "core/debug.h"
#include "core/util.h"
#include "data/master/defs/defs_box.h"
#include "engine/ui/slider.h"
#include "lobby/shop/gacha/box_info_popup.h"
#include "lobby/shop/gacha/gacha_box.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/story_box_level.h"
#include "ui/popup_manager.h"
#include "ui/simple_info_popup.h"
#include "ui/widgets.h"

#include <algorithm>

ENGINE_REGISTER(StoryBoxUI, ActionStart, ActionDone, UpdateUI, ShowRewardPopup)
ENGINE_REGISTER(StoryBoxFillAction)

namespace {

constexpr float kDimmed = 0.7f;

Ref<ScenarioManager> Story()
{
    return ScenarioManager::Instance();
}

} // namespace

bool StoryBoxUI::IsWaitTime() const
{
    const std::optional<DateTime> ready = Story()->GetRewardBoxEndTimeData();
    // Without an end time the box is not waiting, so one star is enough to show it as ready.
    return ready && Util::GetServerTime() < *ready;
}

void StoryBoxUI::UpdateUI()
{
    UpdateRewardBoxUI(Story()->StarCount());
}

void StoryBoxUI::UpdateRewardBoxUI(uint32_t star)
{
    const StoryBoxLevel level{star};
    _starBoxPoolID = level.Level();
    const Ref<GachaBoxMaker> maker = boxMaker->Instance();
    // Made only while the maker holds no box, so that repeated updates do not rebuild it.
    if (!maker->LoadedBox())
        maker->CreateGachaBox(DefsBox::StoryBoxObject(nullptr, level.Level()));

    MaxLevelUI->SetActive(level.IsTopLevel());
    NormalLevelUI->SetActive(!level.IsTopLevel());
    // The bar's own sprite name has to be read before the first SetBar. Read after a switch to the
    // top-level sprite, it would be lost and the normal bar could not come back.
    if (_normalBar.empty())
        _normalBar = Progress->Bar().name;
    Progress->SetBar(engine::SpriteName{level.IsTopLevel() ? MaxLevelSpriteName : _normalBar});
    Progress->SetValue(level.Gauge());
    StarCount->SetText(level.StarLabel());
    RewardUILevel->SetText(Format("{0}", level.Level()));
    IdleUILevel->SetText(Format("{0}", level.Level()));

    const uint32_t stars = Story()->StarCount();
    LockUI->SetActive(stars == 0);
    boxAlpha->SetAlpha(stars > 0 ? 1 : kDimmed);
    const Ref<GachaBox> box = maker->LoadedBox();
    if (stars == 0) {
        NormalUI->SetActive(false);
        RewardUI->SetActive(false);
    } else if (IsWaitTime()) {
        NormalUI->SetActive(true);
        RewardUI->SetActive(false);
        WaitUI->SetActive(true);
        if (box)
            box->PlayBoxIdle();
        // Updates can arrive during a wait, so the old routine is stopped first; otherwise two
        // would write the same label.
        _timer.Stop();
        _timer = StartRoutine(_Timer());
    } else {
        NormalUI->SetActive(false);
        RewardUI->SetActive(true);
        WaitUI->SetActive(false);
        if (box)
            box->PlayBoxIdle();
    }
}

Routine StoryBoxUI::_Timer()
{
    while (IsWaitTime()) {
        // The end time is dereferenced unchecked because IsWaitTime has just found one, with no
        // suspension in between.
        const StoryBoxWait wait = StoryBoxWaitText(*Story()->GetRewardBoxEndTimeData() - Util::GetServerTime());
        RemainTime->SetText(wait.text);
        co_await engine::Seconds(wait.nextPassSeconds);
    }
    co_await engine::NextFrame{};
    co_await engine::Seconds(0.1);
    UpdateUI();
}

void StoryBoxUI::ShowRewardPopup()
{
    if (Story()->StarCount() == 0) {
        SimpleInfoPopup::ShowSimpleInfo(Localize("Label_Simple_Info_Msg_Story_Box_Lock"), SimpleInfoType::Warning);
        return;
    }
    if (!IsWaitTime()) {
        // The display is updated through this callback after the reward popup, not when the
        // request is sent.
        Story()->RequestRewardBox({this, &StoryBoxUI::WaitForEpisodeReward});
        return;
    }
    PopupManager::Open<BoxInfoPopup>(
        Shared<DefsBox::BaseBoxObject>(Make<DefsBox::StoryBoxObject>(nullptr, _starBoxPoolID)));
}

void StoryBoxUI::WaitForEpisodeReward()
{
    UpdateUI();
}

void StoryBoxUI::ActionStart()
{
    Debug::Log("BoxUI ActionStart");
    const uint32_t n = Story()->StarCount();
    const StoryBoxLevel level{n};
    // Without a star there is no level before this one: the count starts at nothing.
    const StoryBoxLevel previous{n > 0 ? n - 1 : 0};
    // Everything is measured on the level held before the latest star, so that a level-up fills
    // the old bar. If that level runs from 11 to 25 and n is 26, the bar goes from 14 to 15 of 15,
    // while EndLevel is already the next level.
    const float start = float(previous.start);
    Fsm->Set("StartLevel", int(previous.Level()));
    Fsm->Set("EndLevel", int(level.Level()));
    Fsm->Set("StartValue", float(n) - start - 1);
    Fsm->Set("EndValue", float(n) - start);
    Fsm->Set("MaxValue", float(previous.row->Star) - start + 1);
    Fsm->Set("SliderObject", Ref<SceneObject>{Progress->GetObject()});
    // With n at 0 the start value is -1, so the label is held at 0. Subtracting in float keeps the
    // unsigned count from wrapping.
    StarCount->SetText(Format("{0}/{1}", std::max(float(n) - start - 1, 0.0f), float(previous.row->Star) - start + 1));
    Fsm->SendEvent("BoxActionStart");
}

void StoryBoxFillAction::OnEnter()
{
    _elapsed = 0;
    // Updating at once places the bar without waiting for the next update. If seconds is 0 or
    // less, the action also finishes here.
    OnUpdate();
}

void StoryBoxFillAction::OnUpdate()
{
    engine::StateGraph& graph = Graph();
    const Ref<SceneObject> target = graph.Get<Ref<SceneObject>>("SliderObject");
    const Ref<engine::Slider> slider = target ? target->GetComponent<engine::Slider>() : nullptr;
    // Held to at least 1 because it is the divisor below.
    const float most = std::max(graph.Get<float>("MaxValue"), 1.0f);
    _elapsed += engine::Time::RealDelta();
    const float t = seconds > 0 ? std::clamp(_elapsed / seconds, 0.0f, 1.0f) : 1;
    const float from = graph.Get<float>("StartValue");
    const float to = graph.Get<float>("EndValue");
    // Going from 6 to 7 of 15, half the time gives 6.5 / 15, about 0.43. Without a slider nothing
    // is drawn, but the time still runs out and the action finishes.
    if (slider)
        slider->SetValue(std::clamp((from + (to - from) * t) / most, 0.0f, 1.0f));
    if (t >= 1)
        Finish();
}
