#pragma once

#include "engine/ui/container.h"
#include "engine/ui/touch.h"

namespace engine {

/// A bar that shows a value from 0 to 1: `image` is the track and `bar` what fills it. It is a gauge unless it is
/// `draggable`. Children, such as a label, lie on top.
class Slider : public Container, public TouchHandler {
public:
    float Value() const { return value; }
    /// Clamps the value unless it is `unclamped`, and tells the listeners when that is a change.
    void SetValue(float share);
    Color BarColor() const { return barColor; }
    void SetBarColor(Color tint) { barColor = tint; }
    const SpriteName& Bar() const { return bar; }
    void SetBar(SpriteName image) { bar = std::move(image); }

    bool WantsTouches() const override { return draggable; }
    void OnPress(bool down) override;
    void OnDrag(Vec2 delta) override;

    Event<float> changed;
    Event<> released;

protected:
    void Draw(Painter& painter) override;

private:
    void _FollowTouch();

    float value = 0;
    SpriteName bar;
    Color barColor;
    SpriteName thumb;
    /// Fills from the bottom, or with `invert` from the right or the top.
    bool vertical = false;
    /// How thick track and bar are drawn; 0 for as thick as the widget.
    float thickness = 0;
    bool draggable = false;
    /// With two or more, the value snaps to that many even stops.
    int steps = 0;
    /// The value may lie past either end, as a count past its goal; the bar still stops at the track's ends.
    bool unclamped = false;
    /// The method may take the new value.
    MethodCall change;

    ENGINE_COMPONENT(Slider, Container, value, bar, barColor, thumb, vertical, thickness, draggable, steps, unclamped,
                     change)
};

} // namespace engine
