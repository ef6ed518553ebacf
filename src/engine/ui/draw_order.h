#pragma once

#include "engine/ui/widget.h"

#include <optional>

namespace engine {

class Canvas;
class UIRoot;

/// A widget as it appears on the screen.
struct ShownWidget {
    Widget* widget = nullptr;
    /// Its own and that of everything around it.
    float alpha = 1;
    /// In screen pixels.
    std::optional<Rect> clip{};
    /// The nearest root at or around it, whose camera shows it.
    const UIRoot* root = nullptr;
};

/// The one order in which widgets are drawn and, backwards, touched.
class DrawOrder {
public:
    /// Back to front. Valid until the next call, or until the scene changes.
    static std::span<const ShownWidget> Of(UIRoot& root);
    static void Draw(UIRoot& root, Canvas& canvas);

private:
    static void _Visit(const ShownWidget& shown, int layerDepth);
};

} // namespace engine
