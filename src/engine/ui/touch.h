#pragma once

#include "engine/base/event.h"
#include "engine/scene/method_call.h"

namespace engine {

class Camera;
class ScrollView;
class Widget;

/// A component that derives from this as well is told of the touches on its object's widget.
/// TouchRouter::Current() says more about the touch.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    /// False lets touches through to what is underneath.
    virtual bool WantsTouches() const { return true; }
    virtual void OnHover(bool /*over*/) {}
    virtual void OnPress(bool /*down*/) {}
    /// Released over the widget that was pressed, with nothing scrolled in between.
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    /// In screen pixels, y up; UIRoot::PixelsPerUnit converts.
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
};

/// A finger, or the mouse, between press and release. Places are screen pixels.
struct Pointer {
    int id = 0;
    Vec2 position{};
    Vec2 totalDelta{};
    Ref<SceneObject> pressed{};
    /// What is under it now, leaving out the pressed object while that is dragged.
    Ref<SceneObject> under{};
    Ref<Camera> camera{};
    bool dragging = false;
    /// A handler clears this, at the latest in OnDragStart, to keep the drag from the scroll view around it.
    bool scrolls = true;
    Ref<ScrollView> scrolling{};
};

/// Hands each touch to the front-most widget under it that handles or blocks touches.
class TouchRouter {
public:
    /// Makes it listen to the input of each frame. A UIRoot does this.
    static void Start();

    /// The touch being reported, or else the last one that was.
    static Pointer& Current();
    /// What a touch at a screen point would press.
    static Ref<Widget> HitTest(Vec2 point, const SceneObject* ignored = nullptr);

    /// How far a finger moves, in pixels, before it is a drag.
    static inline Global<float, 8> dragThreshold;
    /// The same for the mouse; while negative, the finger's.
    static inline Global<float, -1> mouseDragThreshold;
    /// Touches pass through the widgets on these layers.
    static inline Global<LayerMask> ignoredLayers;
    /// Raised for every press, with what it hit or nothing.
    static inline GlobalEvent<Ref<SceneObject>> pressed;
};

/// Turns the touches on its object's widget into method calls and events, where a button would be too much.
class TouchEvents : public Component, public TouchHandler {
public:
    void OnPress(bool down) override;
    void OnClick() override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;

    Event<> pressed;
    Event<> released;
    Event<> clicked;
    Event<> dragStarted;
    /// In units of the interface.
    Event<Vec2> dragged;
    Event<> dragEnded;

private:
    /// Each call in order.
    std::vector<MethodCall> press;
    std::vector<MethodCall> release;
    MethodCall click;
    MethodCall dragStart;
    /// The method may take the movement, a Vec2 in units of the interface.
    MethodCall drag;
    MethodCall dragEnd;

    ENGINE_COMPONENT(TouchEvents, Component, press, release, click, dragStart, drag, dragEnd)
};

/// Moves an object with the drags on its own widget.
class Draggable : public Component, public TouchHandler {
public:
    void OnPress(bool down) override;
    void OnDrag(Vec2 delta) override;

private:
    /// Its own object when unbound.
    OptionalRef<SceneObject> target;

    ENGINE_COMPONENT(Draggable, Component, target)
};

} // namespace engine
