/*
 * A touch is turned into a share of the track and goes through SetValue, which clamps, snaps and
 * tells the listeners. Draw reads the stored value back and lays out track, bar and thumb from it.
 */
#include "engine/ui/slider.h"

namespace engine {

ENGINE_REGISTER(Slider);

void Slider::SetValue(float share)
{
    if (!unclamped)
        share = Clamp01(share);
    // Five steps make four spans, so 0.6 becomes round(2.4) / 4 = 0.5. With 0 or 1 step nothing
    // snaps.
    if (const auto spans = static_cast<float>(steps - 1); spans > 0)
        share = std::round(share * spans) / spans;
    if (share == value)
        return;
    // Stored before the listeners run, so that they read the new value from the slider too.
    value = share;
    change(share);
    changed.Raise(share);
}

void Slider::OnPress(bool down)
{
    if (!draggable)
        return;
    if (down)
        _FollowTouch();
    else
        released.Raise();
}

void Slider::OnDrag(Vec2 /*delta*/)
{
    if (draggable)
        _FollowTouch();
}

void Slider::_FollowTouch()
{
    Pointer& pointer = TouchRouter::Current();
    pointer.scrolls = false;
    const int axis = vertical ? 1 : 0;
    const Rect track = ScreenBounds();
    const float share = InverseLerp(track.min[axis], track.max[axis], pointer.position[axis]);
    SetValue(invert ? 1 - share : share);
}

void Slider::Draw(Painter& painter)
{
    const int along = vertical ? 1 : 0;
    const int across = 1 - along;
    Rect track = Frame();
    if (thickness > 0) {
        track.min[across] = Frame().Center()[across] - thickness / 2;
        track.max[across] = track.min[across] + thickness;
    }
    const auto draw = [&](const SpriteName& name, const Rect& rect, Color tint) {
        if (const SpriteArt* art = SpriteLibrary::Find(name.name))
            painter.DrawSprite(*art, rect, tint, {.grey = isGray});
    };
    draw(image, track, color);

    const float shown = Clamp01(value);
    Vec2 end = track.Center();
    // With `invert`, a value of 0.25 ends at 0.75 of the track, and the bar runs from there to the
    // far end.
    end[along] = track.At(Vec2{invert ? 1 - shown : shown})[along];
    Rect filled = track;
    (invert ? filled.min : filled.max)[along] = end[along];
    draw(bar, filled, barColor);

    const float radius = Frame().Size()[across] / 2;
    draw(thumb, {end - radius, end + radius}, Color::White());
}

} // namespace engine
