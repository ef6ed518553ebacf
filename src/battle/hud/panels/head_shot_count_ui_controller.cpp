#include "battle/hud/panels/head_shot_count_ui_controller.h"

#include "battle/hud/panels/head_shot_counter.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(HeadShotUIObj)
ENGINE_REGISTER(HeadShotCountUIController)

void HeadShotUIObj::ShowCount(int32_t hitCount)
{
    if (count)
        count->SetText(std::to_string(hitCount));
    // Off and on again, so that the appear animation starts over.
    SetActive(false);
    SetActive(true);
}

void HeadShotCountUIController::OnFirstFrame()
{
    for (const HeadShotUIData& entry : UIData) {
        if (!entry.headShotUI)
            continue;
        entry.headShotUI->SetActive(false);
        if (entry.comboComplete)
            entry.comboComplete->SetActive(false);
    }
}

void HeadShotCountUIController::OnDeactivate()
{
    // Hidden with the fire panel, its complete effect's routine stops: the effect goes with it, or it would hold back
    // every head shot after the panel shows again.
    if (!std::exchange(completeEffectRender, false))
        return;
    _storeHeadCount = 0;
    if (_oldUI && UIData[*_oldUI].comboComplete)
        UIData[*_oldUI].comboComplete->SetActive(false);
}

void HeadShotCountUIController::SetOwnerShooter(const Ref<ShooterBase>& shooter)
{
    _OwnerShooter = shooter;
    if (!shooter || !shooter->headShotCounter)
        return;
    shooter->headShotCounter->headShotCallback = {this, &HeadShotCountUIController::_HitHeadShot};
    shooter->headShotCounter->endHeadShotCallback = {this, &HeadShotCountUIController::_EndHeadShot};
}

void HeadShotCountUIController::_HitHeadShot(int32_t headShotCount)
{
    if (UIData.empty() || completeEffectRender) {
        _storeHeadCount = headShotCount;
        return;
    }
    for (size_t i = 0; i < UIData.size(); ++i) {
        const HeadShotUIData& entry = UIData[i];
        if (headShotCount < entry.minHeadShotCount || headShotCount > entry.maxHeadShotCount || !entry.headShotUI)
            continue;
        if (_oldUI && UIData[*_oldUI].headShotUI)
            UIData[*_oldUI].headShotUI->SetActive(false);
        entry.headShotUI->ShowCount(headShotCount);
        _oldUI = i;
    }
}

void HeadShotCountUIController::_EndHeadShot()
{
    _storeHeadCount = 0;
    if (!_oldUI)
        return;
    const HeadShotUIData& entry = UIData[*_oldUI];
    if (entry.headShotUI)
        entry.headShotUI->SetActive(false);
    // Hidden, the panel has no effect to show and no routine to end it.
    if (!entry.comboComplete || !IsActive())
        return;
    entry.comboComplete->SetActive(true);
    completeEffectRender = true;
    StartRoutine(_CompleteEffect());
}

Routine HeadShotCountUIController::_CompleteEffect()
{
    co_await engine::Seconds(completeEffectTime);
    if (_oldUI && UIData[*_oldUI].comboComplete)
        UIData[*_oldUI].comboComplete->SetActive(false);
    completeEffectRender = false;
    if (_storeHeadCount > 0)
        _HitHeadShot(_storeHeadCount);
}
