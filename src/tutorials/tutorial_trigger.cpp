/*
 * Waits for its popup to open, then starts the first available tutorial from an ordered list.
 * Activation and the refresh signal both restart the same check, so one routine runs at a time.
 * Deactivation undoes the subscription, the routine and the loading indicator.
 */
#include "tutorials/tutorial_trigger.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "lobby/shell/notification_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/popup_base.h"

#include <utility>

ENGINE_REGISTER(TutorialTrigger)

void TutorialTrigger::OnActivate()
{
    RadioStation::OnTutorialTriggerRefresh.Add(this, &TutorialTrigger::_StartCheck);
    _StartCheck();
}

void TutorialTrigger::OnDeactivate()
{
    RadioStation::OnTutorialTriggerRefresh.Remove(this, &TutorialTrigger::_StartCheck);
    _checking.Stop();
    _StopWaiting();
}

void TutorialTrigger::_StartCheck()
{
    _checking.Stop();
    _checking = StartRoutine(_Check());
}

Routine TutorialTrigger::_Check()
{
    while (!popup->Opened) {
        _showsIndicator = true;
        CEO::Instance()->ShowLoadingIndicator(true);
        co_await engine::NextFrame();
    }
    // Before a tutorial's start request puts up an indicator of its own.
    _StopWaiting();

    const Ref<TutorialManager> tutorials = TutorialManager::Instance();
    bool remain = false;
    bool triggered = false;
    for (const TutorialID id : CheckIDs) {
        if (tutorials->GetState(id) == TutorialState::CLEAR)
            continue;
        // Counts unavailable tutorials too, so the component isn't removed while a listed one is
        // uncleared.
        remain = true;
        if (tutorials->CheckAvailable(id)) {
            triggered = tutorials->Show(id);
            // Later entries aren't tried even when Show returns false; the reserved notification
            // may go out instead.
            break;
        }
    }
    if (!CheckIDs.empty() && !triggered && !tutorials->isPlaying())
        NotificationManager::Instance()->PushReservedNotification();
    if (!remain)
        DestroyComponent();
}

void TutorialTrigger::_StopWaiting()
{
    // The flag resets even without a CEO, and a second call hides nothing.
    if (const Ref<CEO> ceo = CEO::Existing(); std::exchange(_showsIndicator, false) && ceo)
        ceo->ShowLoadingIndicator(false);
}
