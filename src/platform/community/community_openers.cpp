// The two ways to the community page. While it is open the lobby's dialogs wait.

#include "core/ceo.h"
#include "core/radio_station.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/button.h"
#include "lobby/shell/notification_manager.h"

namespace {

// Notifications are stopped before the page is asked for. LeaveHome undoes this, so an opening has
// to be paired with it.
void OpenHome(const Callback<>& closed)
{
    NotificationManager::Instance()->SetNotificationStop(true);
    CEO::Instance()->ShowNaverCafe(closed);
}

// Takes `closed` off the event, or a later closing of the page would call it again. It has to name
// the same object and method that OpenHome was given.
void LeaveHome(const Callback<>& closed)
{
    NotificationManager::Instance()->SetNotificationStop(false);
    RadioStation::OnClosekNaverHome.Remove(closed);
}

} // namespace

/// Goes on a button.
class NaverHomeButton : public Component {
    void OnCreate() override { GetComponent<engine::Button>()->clicked.Add(this, &NaverHomeButton::OnClick); }

    void OnClick()
    {
        // The exchange sets the flag and returns its old value, so a second click while the page
        // is open does nothing.
        if (!std::exchange(_openedNCHome, true))
            OpenHome({this, &NaverHomeButton::_OnCloseHome});
    }

    void _OnCloseHome()
    {
        _openedNCHome = false;
        LeaveHome({this, &NaverHomeButton::_OnCloseHome});
    }

    bool _openedNCHome = false;

    ENGINE_COMPONENT(NaverHomeButton, Component)
};
ENGINE_REGISTER(NaverHomeButton, OnClick)

/// Raises the event `Finished` once the player has closed the page.
class ShowNoticePopup : public engine::GraphAction {
    void OnEnter() override
    {
        if (std::exchange(_openedNCHome, true))
            return;
        OpenHome({this, &ShowNoticePopup::_OnCloseHome});
        Debug::Log("[NaverSDK]", "Add _OnCloseHome!!");
    }

    void _OnCloseHome()
    {
        LeaveHome({this, &ShowNoticePopup::_OnCloseHome});
        Debug::Log("[NaverSDK]", "Called _OnCloseHome!!");
        // Cleared before the event is sent, because the event may lead the graph back into this
        // state, and OnEnter opens nothing while the flag is set.
        _openedNCHome = false;
        SendEvent(Finished);
    }

    std::string Finished;
    bool _openedNCHome = false;

    ENGINE_COMPONENT(ShowNoticePopup, GraphAction, Finished)
};
ENGINE_REGISTER(ShowNoticePopup)
