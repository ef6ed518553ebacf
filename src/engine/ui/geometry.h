#pragma once

#include "engine/base/enum.h"
#include "engine/base/math.h"

namespace engine {

/// An upright rectangle; y grows upwards.
struct Rect {
    Vec2 min{};
    Vec2 max{};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.0f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 point) const
    {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Holds(const Rect& other) const { return Contains(other.min) && Contains(other.max); }
    Rect Flipped(glm::bvec2 axes) const { return {glm::mix(min, max, axes), glm::mix(max, min, axes)}; }
    Rect Within(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    /// (0, 0) is the bottom left corner and (1, 1) the top right one.
    Vec2 At(Vec2 share) const { return min + Size() * share; }
};

/// Written "all", "horizontal vertical" or "left top right bottom".
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// Axis 0 runs from the left, axis 1 from the top.
    float Before(int axis) const { return axis == 0 ? left : top; }
    float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }

    bool operator==(const Insets&) const = default;
};

bool ParseText(std::string_view text, Insets& value);

/// Where a widget sits in its parent. Auto lets the parent's layout decide; FillTop hugs the top edge at full width.
ENGINE_ENUM(Anchor, Auto, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Fill, FillLeft,
            FillRight, FillTop, FillBottom);

/// The point of a widget that its object's position names, and that it turns and scales about.
ENGINE_ENUM(Pivot, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight);

/// Where things go when there is room to spare. Stretch widens them; as a `justify` it spreads them apart.
ENGINE_ENUM(Align, Auto = 0, Left = 1, Center = 2, Right = 3, Stretch = 4, Top = 1, Bottom = 3, Start = 1, End = 3);

/// How a widget arranges its children. A Stack puts them on top of one another.
ENGINE_ENUM(Flow, Stack, Row, Column, Grid);

} // namespace engine
