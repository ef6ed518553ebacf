#pragma once

#include "engine/base/math.h"
#include "engine/ui/geometry.h"
#include "engine/ui/widget.h"

#include <string_view>

namespace engine {

/// How an overlay label's text looks.
struct ImmediateTextStyle {
    /// The label's own default when zero.
    float fontSize = 0;
    bool bold = false;
    Align align = Align::Left;
    Color color = Color::White();
};

/// Labels and buttons for developer tools, asked for anew in every frame and placed in screen pixels from the top
/// left. What a frame does not ask for is gone by its drawing; all of it lies above every other widget.
class ImmediateGui {
public:
    using TextStyle = ImmediateTextStyle;

    /// A rectangle of `size` pixels whose top left corner is `position` pixels from the screen's.
    static void Label(Vec2 position, Vec2 size, std::string_view text, const TextStyle& style = {});
    /// True once after each click on it, when the same frame's call, in the same order, asks for it again.
    static bool Button(Vec2 position, Vec2 size, std::string_view text);

    /// How many of each were asked for in this frame.
    static int LabelCount();
    static int ButtonCount();
};

/// A rectangle of one colour, behind the overlay's buttons.
class FlatBox : public Widget {
protected:
    void Draw(Painter& painter) override;

    ENGINE_COMPONENT(FlatBox, Widget)
};

} // namespace engine
