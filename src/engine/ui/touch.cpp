/*
 * Turns the touches of each frame, and the mouse's wheel and hovering, into TouchHandler calls.
 * Once Start has hooked RouteInput into the input phase, the mouse is dealt with first, then Route
 * takes each touch through Press, Move and Release. Route works on the router's `current` pointer,
 * which handlers reach through Current(), so what they change there, such as `scrolls`, steers the
 * rest of the touch. HitTest picks the object at the press, and that object gets the later calls
 * wherever the finger goes. TouchEvents and Draggable are handlers built on this.
 */
#include "engine/ui/touch.h"

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <ranges>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

ENGINE_REGISTER(TouchEvents);
ENGINE_REGISTER(Draggable);

namespace {

struct RouterState {
    // Touches still down between frames. The one being routed is taken out and goes back in only
    // if it goes on.
    std::vector<Pointer> pointers;
    Pointer current;
    Ref<SceneObject> hovered;
    Vec2 hoverPosition{};
};

Global<RouterState> router;

/// Whether each class of component is a touch handler, as the language told, found by the class.
Global<std::unordered_map<const std::type_info*, bool>> knownHandlers;

/// The component as a touch handler, or null. Whether a class is one is asked of the language once per class: a hit
/// test goes through every widget on the screen, and most of their components are not. The classes are found in a
/// hashed table, as a screen's components are of a great many.
const TouchHandler* AsHandler(const Component& component)
{
    // The key is the address of the type_info; should a class have two of them, it is merely asked
    // twice.
    const auto [known, isNew] = knownHandlers->try_emplace(&typeid(component), false);
    if (isNew)
        known->second = dynamic_cast<const TouchHandler*>(&component) != nullptr;
    // Component and TouchHandler are unrelated bases, so a handler still needs the cast for its
    // pointer. The table spares the casts that would fail.
    return known->second ? dynamic_cast<const TouchHandler*>(&component) : nullptr;
}

// An ignored layer wins over everything else, even over a widget that blocks touches.
bool StopsTouches(const Widget& widget)
{
    const SceneObject& object = widget.GetObject();
    if (TouchRouter::ignoredLayers->Contains(object.layer))
        return false;
    if (widget.BlocksTouches())
        return true;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const TouchHandler* handler = AsHandler(object.ComponentAt(i));
        if (handler && handler->WantsTouches())
            return true;
    }
    return false;
}

/// A handler may destroy its neighbours, and one that fails must not keep the touch from them.
template <class... Args>
void Notify(Ref<SceneObject> object, void (TouchHandler::*hook)(Args...), Args... args)
{
    if (!object)
        return;
    for (const Ref<Component>& component : object->GetComponents<Component>()) {
        // The try is inside the loop, so a failure costs one component its call and no other. A
        // Ref that has become null before its turn is skipped, as dynamic_cast of null gives null.
        try {
            if (auto* handler = dynamic_cast<TouchHandler*>(component.Get()))
                (handler->*hook)(args...);
        } catch (...) {
            LogCaughtException("a touch handler");
        }
    }
}

Ref<SceneObject> ObjectAt(Vec2 point, const SceneObject* ignored = nullptr)
{
    const Ref<Widget> widget = TouchRouter::HitTest(point, ignored);
    return widget ? &widget->GetObject() : nullptr;
}

/// The nearest scroll view at or above `object` that moves the way the touch does.
Ref<ScrollView> ScrollViewFor(Ref<SceneObject> object, std::optional<Vec2> movement)
{
    // Without a movement the first enabled view will do. With one, a view that does not follow it
    // is passed over, so a sideways list inside an upright page leaves an upright drag to the
    // page.
    for (; object; object = object->Parent()) {
        const Ref<ScrollView> view = object->GetComponent<ScrollView>();
        if (view && view->IsEnabled() && (!movement || view->Follows(*movement)))
            return view;
    }
    return nullptr;
}

void Press(Pointer& pointer)
{
    pointer.pressed = pointer.under = ObjectAt(pointer.position);
    if (pointer.pressed)
        pointer.camera = pointer.pressed->GetComponentInParent<UIRoot>()->GetCamera();
    // A press halts a gliding view whichever way it moves, hence no movement is given.
    if (const Ref<ScrollView> view = ScrollViewFor(pointer.pressed, {}))
        view->StopGliding();
    TouchRouter::pressed.Raise(pointer.pressed);
    Notify(pointer.pressed, &TouchHandler::OnPress, true);
}

void Move(Pointer& pointer, Vec2 delta)
{
    // The sum counts, not the path: 5 pixels right and 5 back leave 0, which is no nearer to a
    // drag.
    pointer.totalDelta += delta;
    if (!pointer.dragging) {
        // The mouse is touch 0.
        const float threshold = pointer.id == 0 && *TouchRouter::mouseDragThreshold >= 0
                                    ? *TouchRouter::mouseDragThreshold
                                    : *TouchRouter::dragThreshold;
        if (glm::length(pointer.totalDelta) < threshold)
            return;
        pointer.dragging = true;
        // The first OnDrag makes up for the movement held back. With a threshold of 8, steps of 5
        // and 4 pixels the same way report nothing and then 9, so a dragged object does not lag
        // behind the finger.
        delta = pointer.totalDelta;
        Notify(pointer.pressed, &TouchHandler::OnDragStart);
        // Looked up after OnDragStart, the last chance for a handler to clear `scrolls`, and kept
        // for the whole drag.
        if (pointer.scrolls)
            pointer.scrolling = ScrollViewFor(pointer.pressed, pointer.totalDelta);
    }
    Notify(pointer.pressed, &TouchHandler::OnDrag, delta);
    if (pointer.scrolling)
        pointer.scrolling->Pull(delta / UIRoot::PixelsPerUnit());
}

void Release(Pointer& pointer, bool canceled)
{
    // Settled before any handler runs, since those may move or destroy what is under the finger. A
    // drag that scrolled nothing and ends over the pressed object still clicks.
    const bool clicks =
        !canceled && !pointer.scrolling && pointer.pressed && ObjectAt(pointer.position) == pointer.pressed;
    if (pointer.scrolling)
        pointer.scrolling->LetGo();
    if (pointer.dragging) {
        // Leaves out the dragged object, which would otherwise hide what it is dropped on;
        // OnDragEnd can read the result from Current().under.
        pointer.under = ObjectAt(pointer.position, pointer.pressed.Get());
        Notify(pointer.pressed, &TouchHandler::OnDragEnd);
    }
    Notify(pointer.pressed, &TouchHandler::OnPress, false);
    // Asked again, as OnDragEnd or OnPress may have destroyed or deactivated the object.
    if (clicks && pointer.pressed && pointer.pressed->IsActive())
        Notify(pointer.pressed, &TouchHandler::OnClick);
}

void Route(const Touch& touch)
{
    Pointer& pointer = router->current;
    const auto known = std::ranges::find(router->pointers, touch.id, &Pointer::id);
    if (known != router->pointers.end()) {
        pointer = *known;
        router->pointers.erase(known);
    } else if (touch.phase != TouchPhase::Began) {
        // A touch whose beginning was not routed has no pressed object, so the rest of it is
        // ignored.
        return;
    }

    if (touch.phase == TouchPhase::Began) {
        // Sets every other field back to its default, so nothing of the last touch in `current`
        // lingers.
        pointer = {touch.id, touch.position};
        Press(pointer);
    } else if (touch.position != pointer.position) {
        // The exchange stores the new place and yields the old: from x 100 to 106 the delta is 6,
        // and handlers already see 106. A touch that ends elsewhere is thus moved before it is
        // released.
        Move(pointer, touch.position - std::exchange(pointer.position, touch.position));
    }

    if (touch.IsOver())
        Release(pointer, touch.phase == TouchPhase::Canceled);
    else
        router->pointers.push_back(pointer);
}

void RouteMouse()
{
    const Vec2 position = Input::PointerPosition();
    if (Input::Wheel() != 0) {
        if (const Ref<ScrollView> view = ScrollViewFor(ObjectAt(position), {}))
            view->Wheel(Input::Wheel());
    }
    // A resting mouse costs no hit test; hovering is judged only on frames where it has moved.
    if (position == std::exchange(router->hoverPosition, position))
        return;
    // While any touch is down nothing counts as hovered.
    const Ref<SceneObject> over = Input::Touches().empty() ? ObjectAt(position) : nullptr;
    if (over != router->hovered) {
        // The new object is stored first, then the old one hears that it is left before the new
        // one hears that it is entered.
        Notify(std::exchange(router->hovered, over), &TouchHandler::OnHover, false);
        Notify(over, &TouchHandler::OnHover, true);
    }
}

void RouteInput()
{
    RouteMouse();
    for (const Touch& touch : Input::Touches())
        Route(touch);
}

} // namespace

void TouchRouter::Start()
{
    // Every root calls this when activated; a second listener would route each touch twice a
    // frame.
    if (!World::On(Phase::Input).Contains(&RouteInput))
        World::On(Phase::Input).Add(&RouteInput);
}

Pointer& TouchRouter::Current()
{
    return router->current;
}

Ref<Widget> TouchRouter::HitTest(Vec2 point, const SceneObject* ignored)
{
    // Roots are sorted by rising camera depth, so both loops run from front to back and the first
    // match is the front-most.
    for (const Ref<UIRoot>& root : UIRoot::All() | std::views::reverse) {
        // Each widget's bounds go through the camera of its root, which the order knows: a walk up to it from every
        // widget that stops touches cost more than the rest of the test.
        const UIRoot* cameraOf = nullptr;
        Ref<Camera> camera;
        for (const auto& [widget, alpha, clip, shownBy] : DrawOrder::Of(*root) | std::views::reverse) {
            const bool isVisible = alpha > 0 && (!clip || clip->Contains(point));
            if (!isVisible || &widget->GetObject() == ignored || !StopsTouches(*widget))
                continue;
            if (shownBy != cameraOf) {
                cameraOf = shownBy;
                camera = shownBy->GetCamera();
            }
            if ((camera ? widget->ScreenBounds(*camera) : Rect{}).Contains(point))
                return widget;
        }
    }
    return nullptr;
}

void TouchEvents::OnPress(bool down)
{
    // The bound calls run before the event's listeners, here and in the other hooks.
    for (const MethodCall& call : down ? press : release)
        call();
    (down ? pressed : released).Raise();
}

void TouchEvents::OnClick()
{
    click(Ref{&GetObject()});
    clicked.Raise();
}

void TouchEvents::OnDragStart()
{
    dragStart();
    dragStarted.Raise();
}

void TouchEvents::OnDrag(Vec2 delta)
{
    drag(delta / UIRoot::PixelsPerUnit());
    dragged.Raise(delta / UIRoot::PixelsPerUnit());
}

void TouchEvents::OnDragEnd()
{
    dragEnd();
    dragEnded.Raise();
}

void Draggable::OnPress(bool /*down*/)
{
    // Done at the press because Move reads it when the drag starts. While disabled, the drag is
    // left to the scroll view.
    if (IsEnabled())
        TouchRouter::Current().scrolls = false;
}

void Draggable::OnDrag(Vec2 delta)
{
    SceneObject& moved = target ? *target : GetObject();
    if (IsEnabled())
        moved.SetPosition(moved.Position() + Vec3{delta / UIRoot::PixelsPerUnit(), 0});
}

} // namespace engine
