/*
 * Holds two graph actions: one brings an effect to a target and sends an event, the other opens
 * the unlock popup of a league's guide and finishes without waiting for it. A flight starts in
 * OnEnter, which notes the time and the end point, goes on in OnUpdate and ends in _Arrive.
 * _moving keeps updates outside a flight from doing anything.
 */
#include "lobby/shell/guides/contents_guide_actions.h"

#include "data/master/rows/guns.h"
#include "data/master/rows/lobby.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/service_tables.h"
#include "lobby/shell/guides/contents_guide_entries.h"
#include "lobby/shell/guides/contents_unlock_popups.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(ContentsOpenPerformance)
ENGINE_REGISTER(ShowContentsGuide)

namespace {

void Show(const OptionalRef<SceneObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

void ContentsOpenPerformance::OnEnter()
{
    _moving = false;
    Show(EndEffectObject, false);
    Show(EffectObject, false);
    if (!ValueOf(UseMove)) {
        if (EffectObject && TargetObject) {
            const Vec3 at = TargetObject->LocalPosition();
            EffectObject->SetLocalPosition({at.x, at.y, 0});
        }
        Show(EffectObject, true);
        SendEvent(finished);
        return Finish();
    }
    if (!TargetObject) {
        // Nowhere to fly to: the performance ends where it stands.
        return Finish();
    }
    _startTime = Time::RealNow();
    Show(EffectObject, true);
    _end = Vec2{TargetObject->LocalPosition()};
    if (EndEffectObject)
        EndEffectObject->SetLocalPosition({_end, 0});
    _moving = true;
    // Places the effect on its path at once, so that it is not seen at its old position until the
    // next update.
    OnUpdate();
}

void ContentsOpenPerformance::OnUpdate()
{
    if (!_moving)
        return;
    const float duration = ValueOf(PerformanceDuration);
    const float elapsed = Time::RealNow() - _startTime;
    // A duration of zero or less gives a share of 1, and the check below then ends the flight in
    // the same call.
    const float share = duration > 0 ? elapsed / duration : 1;
    // The curves scale the end position and do not blend from a start: with an end x of 200, a
    // curve value of 0.5 puts the effect at 100.
    if (EffectObject)
        EffectObject->SetLocalPosition({_end.x * X_curve.Evaluate(share), _end.y * Y_curve.Evaluate(share), 0});
    if (elapsed >= duration)
        _Arrive();
}

void ContentsOpenPerformance::_Arrive()
{
    _moving = false;
    Show(EndEffectObject, true);
    SendEvent(finished);
    Finish();
}

void ShowContentsGuide::OnEnter()
{
    // Checked as a signed number before the cast, which would turn -1 into a huge ID.
    const int id = ValueOf(ID);
    const auto row = id > 0 ? CSVManager::Instance()->contentsGuideTable->FindData(static_cast<uint32_t>(id)) : nullptr;
    if (row && row->ConditionType == "League") {
        ContentsLeagueUnlockPopup::Guns guns;
        std::ranges::copy(GunsOfLeague(row->Value), std::back_inserter(guns));
        PopupManager::Open<ContentsLeagueUnlockPopup>(std::move(guns));
        _SaveUnlockRewardsData(row->Value);
    }
    SendEvent(EndEvent);
    Finish();
}
