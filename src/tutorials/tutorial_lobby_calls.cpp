// The calls of the lobby tutorials' graphs that wait on the player or on the lobby: a tap on a widget that opens no
// screen of its own, the lobby's notifications played out, a fresh look at the contents guides once the server has
// noted a tutorial's end and one pointer taken away. Only graphs name them, so they need no header.

#include "core/radio_station.h"
#include "engine/graph/state_graph.h"
#include "engine/ui/button.h"
#include "lobby/shell/notification_manager.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_widgets.h"

#include <utility>
#include <vector>

using engine::GraphAction;

/// Goes on with the event when the player taps the widget, which does what it always does as well. The widget is the
/// one a variable of the graph holds or, without one, the one that the three names address. A button inside it, lifted
/// with it, counts as the widget: what it opens would otherwise wait under the dimmed layer, out of reach.
class WaitForTutorialTap : public GraphAction {
    void OnEnter() override
    {
        Ref<SceneObject> widget = target.variable.empty() ? nullptr : ValueOf(target);
        if (!widget && !targetName.empty())
            widget = TutorialActions::Instance()->GetTarget(popupName, targetSubObjectName, targetName);
        if (!widget)
            return;
        _button = widget->GetOrAddComponent<TutorialButton>();
        _button->InitButton(eventName);
        if (eventName.empty())
            return;
        const Ref<engine::Button> own = widget->GetComponent<engine::Button>();
        for (const Ref<engine::Button>& inner : widget->GetComponentsInChildren<engine::Button>()) {
            if (inner == own)
                continue;
            inner->clicked.Add(this, &WaitForTutorialTap::_OnInnerClick);
            _inner.push_back(inner);
        }
    }

    void OnExit() override
    {
        for (const Ref<engine::Button>& inner : std::exchange(_inner, {})) {
            if (inner)
                inner->clicked.Remove(this, &WaitForTutorialTap::_OnInnerClick);
        }
        if (const Ref<TutorialButton> button = std::exchange(_button, {}))
            button->DestroyComponent();
    }

    void _OnInnerClick() { TutorialManager::Instance()->SendEvent(eventName); }

    std::string popupName;
    std::string targetSubObjectName;
    std::string targetName;
    /// A variable of the graph, written "=Name".
    engine::GraphValue<Ref<SceneObject>> target;
    std::string eventName;
    Ref<TutorialButton> _button;
    std::vector<Ref<engine::Button>> _inner;

    ENGINE_COMPONENT(WaitForTutorialTap, GraphAction, popupName, targetSubObjectName, targetName, target, eventName)
};
ENGINE_REGISTER(WaitForTutorialTap)

/// Waits until the lobby's notifications, such as the rewards of a spot just cleared, have been shown and closed, then
/// tells the graph. Queued ones count only while the queue plays.
class WaitForTutorialNotifications : public GraphAction {
    void OnEnter() override { OnUpdate(); }

    void OnUpdate() override
    {
        const Ref<NotificationManager> notifications = NotificationManager::Instance();
        const bool queued = notifications->HasNotification() && !notifications->GetNotificationStop();
        if (queued || TutorialActions::IsShowedPopup(popupName))
            return;
        SendEvent(eventName);
        Finish();
    }

    std::string popupName = "NotificationPopup";
    std::string eventName;

    ENGINE_COMPONENT(WaitForTutorialNotifications, GraphAction, popupName, eventName)
};
ENGINE_REGISTER(WaitForTutorialNotifications)

/// Has every contents guide on screen judge the player's progress again, as the end of a tutorial does: a content that
/// a tutorial's end opens is then open while its tutorial still goes on.
class RefreshContentsGuides : public GraphAction {
    void OnEnter() override
    {
        RadioStation::ContentsCheckerUpdate();
        Finish();
    }

    ENGINE_COMPONENT(RefreshContentsGuides, GraphAction)
};
ENGINE_REGISTER(RefreshContentsGuides)

/// Takes away one pointer or tool tip, so that the next can stand where it stood.
class DestroyTutorialPointer : public GraphAction {
    void OnEnter() override
    {
        TutorialActions::Instance()->DestroyFocusSupplyUI(id);
        Finish();
    }

    std::string id;

    ENGINE_COMPONENT(DestroyTutorialPointer, GraphAction, id)
};
ENGINE_REGISTER(DestroyTutorialPointer)
