/*
 * Keeps one offset, x to the right and y downwards, by which the content is shifted. Pull, the
 * wheel, springs and glides all change it through _MoveTo, which re-places the children and raises
 * `moved`. OnFrame runs one motion at a time: a held drag first, then a spring, then the return
 * from beyond an end, then the glide. Pull gathers movement in _pulled, and the next frame turns
 * that into the speed that the glide starts from.
 */
#include "engine/ui/scroll_view.h"

namespace engine {

ENGINE_REGISTER(ScrollView, ResetPosition);

namespace {

constexpr float kReboundStrength = 14;
/// The share of a pull that still moves the content beyond its ends.
constexpr float kOverpull = 0.35f;
constexpr float kGlideFriction = 5;
constexpr float kRestingSpeed = 20;
constexpr float kWheelNotch = 120;
constexpr float kArrivalDistance = 0.5f;

} // namespace

ScrollView::ScrollView()
{
    layout = Flow::Column;
    clips = true;
    blocks = true;
}

void ScrollView::SetOffset(Vec2 offset)
{
    StopSpring();
    // Without limits the least offset is zero, so a reset needs no clamping and does not measure
    // the content.
    _MoveTo(offset == Vec2{} && !_limits ? offset : _Clamped(offset));
}

Vec2 ScrollView::MaxOffset() const
{
    if (_limits)
        return _limits->most;
    return glm::max(ContentSize() - Size(), Vec2{}) * Vec2{Scrolls(0), Scrolls(1)};
}

Vec2 ScrollView::_Clamped(Vec2 offset) const
{
    if (!restrictWithinPanel)
        return offset;
    return glm::clamp(offset, _limits ? _limits->least : Vec2{}, MaxOffset());
}

Vec2 ScrollView::OffsetOf(const Widget& content, float where) const
{
    // Rectangles count y upwards while offsets count it downwards. So `where` 0 picks the top left
    // corner, and content whose top lies 30 below the frame's top adds 30 to the offset.
    const Vec2 point{where, 1 - where};
    const Vec2 distance = content.BoundsIn(GetObject()).At(point) - PaddedFrame().At(point);
    return _Clamped(_offset + Vec2{distance.x, -distance.y});
}

void ScrollView::SpringTo(Vec2 offset, float strength, const Callback<>& arrived)
{
    _velocity = {};
    _target = offset;
    _strength = strength;
    _arrived = arrived;
}

void ScrollView::StopSpring()
{
    _velocity = {};
    _target.reset();
    _arrived = {};
}

bool ScrollView::Follows(Vec2 drag) const
{
    return Scrolls(std::abs(drag.x) > std::abs(drag.y) ? 0 : 1);
}

void ScrollView::Pull(Vec2 drag)
{
    if (!std::exchange(_held, true))
        StopSpring();
    const Vec2 step = Vec2{-drag.x, drag.y} * Vec2{Scrolls(0), Scrolls(1)};
    // Splits the step at the ends. At 95 of 100, a step of 10 has 5 inside and 5 beyond, and the
    // offset becomes 95 + 5 + 5 * 0.35 = 101.75.
    const Vec2 inside = _Clamped(_offset + step) - _Clamped(_offset);
    _pulled += step;
    _MoveTo(_offset + inside + (step - inside) * kOverpull);
}

void ScrollView::Wheel(float notches)
{
    const Vec2 forward = Scrolls(1) ? Vec2{0, 1} : Vec2{1, 0};
    // Counts from the spring's target, so quick notches add up: two of -1 from 0 head for 240,
    // however far the view has come.
    SpringTo(_Clamped(_target.value_or(_offset) - forward * notches * kWheelNotch), kReboundStrength);
}

void ScrollView::OnCreate()
{
    if (movement == Movement::Horizontal && layout == Flow::Column)
        Change(layout, Flow::Row);
}

void ScrollView::OnFrame()
{
    const float seconds = Time::RealDelta();
    if (seconds <= 0)
        return;
    if (_held) {
        // Averaging halves the speed in each frame without a pull, so a finger that rests before
        // letting go leaves little glide.
        _velocity = (_velocity + std::exchange(_pulled, {}) / seconds) / 2.0f;
    } else if (_target) {
        _Spring(seconds);
    } else if (_offset != Vec2{} && _offset != _Clamped(_offset)) {
        SpringTo(_Clamped(_offset), kReboundStrength);
    } else if (glm::length(_velocity) > kRestingSpeed) {
        _MoveTo(_offset + _velocity * seconds);
        // The decay follows time and not the number of frames. A glide that starts at 1000 units a
        // second covers roughly 200.
        _velocity *= std::exp(-kGlideFriction * seconds);
    } else {
        _velocity = {};
    }
}

void ScrollView::OnDeactivate()
{
    _held = false;
    _velocity = _pulled = {};
}

void ScrollView::Draw(Painter& painter)
{
    constexpr float kBarWidth = 3;
    Panel::Draw(painter);
    const Rect frame = Frame();
    const Vec2 least = _limits ? _limits->least : Vec2{};
    const Vec2 whole = _limits ? _limits->most - least + frame.Size() : glm::max(MeasuredContent(), frame.Size());
    // Beyond an end the shares are cut to 0..1, so the bar shrinks there. With limits 0 to 300 and
    // a frame of 100, offset 150 gives 0.375 to 0.625.
    const Vec2 from = glm::clamp((_offset - least) / whole, 0.0f, 1.0f);
    const Vec2 to = glm::clamp((_offset - least + frame.Size()) / whole, 0.0f, 1.0f);

    // The bar lies just outside the view, where the content cannot cover it.
    painter.SetFill({}, frame);
    if (MaxOffset().y - least.y > 1)
        painter.DrawQuad(
            {frame.At({1, 1 - to.y}) + Vec2{kBarWidth, 0}, frame.At({1, 1 - from.y}) + Vec2{2 * kBarWidth, 0}}, {},
            barColor);
    if (MaxOffset().x - least.x > 1)
        painter.DrawQuad({frame.At({from.x, 0}) - Vec2{0, 2 * kBarWidth}, frame.At({to.x, 0}) - Vec2{0, kBarWidth}}, {},
                         barColor);
}

bool ScrollView::Scrolls(int axis) const
{
    return movement != (axis == 0 ? Movement::Vertical : Movement::Horizontal);
}

void ScrollView::_MoveTo(Vec2 offset)
{
    if (offset == _offset)
        return;
    // Scrolling moves the children and changes no size.
    _offset = offset;
    InvalidatePlacement();
    moved.Raise();
}

void ScrollView::_Spring(float seconds)
{
    // Clamped anew each frame, as the content may change size while the spring runs.
    const Vec2 target = _Clamped(*_target);
    if (glm::distance(_offset, target) > kArrivalDistance) {
        _MoveTo(Lerp(_offset, target, 1 - std::exp(-_strength * seconds)));
        return;
    }
    // SetOffset stops the spring and clears _arrived, hence the copy. The call comes last so that
    // a callback may start another spring.
    const Callback<> arrived = _arrived;
    SetOffset(target);
    arrived();
}

} // namespace engine
