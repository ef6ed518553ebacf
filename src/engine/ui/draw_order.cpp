/*
 * Flattens the widget tree under a root into one back-to-front list and paints from it. `Of`
 * settles the layout, then takes panels from a queue, lowest depth first; `_Visit` appends a
 * widget and its children and queues the panels that lie above the current layer. `Draw` walks the
 * list, skips what cannot show and sets the clip for each widget it paints. The list and the queue
 * are shared globals.
 */
#include "engine/ui/draw_order.h"

#include "engine/render/camera.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_root.h"

namespace engine {
namespace {

// Kept between frames for their memory alone.
Global<std::vector<ShownWidget>> order;
Global<std::vector<ShownWidget>> liftedPanels;

int DepthOf(const ShownWidget& shown)
{
    return shown.widget->Depth();
}

/// The lowest depth among `widgets` that is above `floor`.
std::optional<int> NextDepth(std::span<Widget* const> widgets, std::optional<int> floor)
{
    std::optional<int> next;
    for (const Widget* widget : widgets) {
        if ((!floor || widget->Depth() > *floor) && (!next || widget->Depth() < *next))
            next = widget->Depth();
    }
    return next;
}

/// The widget as a panel, told by its type's line of bases rather than by a cast between classes of shared modules.
const Panel* AsPanel(const Widget& widget)
{
    return widget.Type().Derives(Panel::StaticType()) ? static_cast<const Panel*>(&widget) : nullptr;
}

} // namespace

std::span<const ShownWidget> DrawOrder::Of(UIRoot& root)
{
    Layout::Update(root);
    order->clear();
    liftedPanels->assign(1, {&root, root.DrawnAlpha(), {}, &root});
    while (!liftedPanels->empty()) {
        const auto lowest = std::ranges::min_element(*liftedPanels, {}, DepthOf);
        // Copied out, since `erase` and the pushes in `_Visit` invalidate the iterator.
        // `min_element` takes the first of equals, so panels of one depth keep the order they were
        // queued in.
        const ShownWidget panel = *lowest;
        liftedPanels->erase(lowest);
        _Visit(panel, DepthOf(panel));
    }
    return *order;
}

void DrawOrder::_Visit(const ShownWidget& shown, int layerDepth)
{
    order->push_back(shown);

    const Widget& widget = *shown.widget;
    std::optional<Rect> clip = shown.clip;
    // The region binds the children alone; the panel itself was listed with the clip it inherited.
    if (const Panel* panel = widget._children.empty() ? nullptr : AsPanel(widget)) {
        if (const std::optional<Rect> region = panel->ClipRegion()) {
            const Rect onScreen = widget.ToScreen(*region);
            clip = onScreen.Within(clip.value_or(onScreen));
        }
    }

    // Children at depths 2, 0, 2 take two passes, 0 and then 2, and equals keep their order as
    // children.
    for (auto depth = NextDepth(widget._children, {}); depth; depth = NextDepth(widget._children, depth)) {
        for (Widget* child : widget._children) {
            if (child->depth != *depth)
                continue;
            const bool isRoot = child->Type().Derives(UIRoot::StaticType());
            const ShownWidget inner{child, shown.alpha * child->DrawnAlpha(), clip,
                                    isRoot ? static_cast<const UIRoot*>(child) : shown.root};
            // With a layer depth of 0, a plain label of 5 is listed at once while a panel of 3
            // waits, so that panel covers the label.
            if (*depth > layerDepth && (child->IsLifted() || AsPanel(*child)))
                liftedPanels->push_back(inner);
            else
                _Visit(inner, layerDepth);
        }
    }
}

void DrawOrder::Draw(UIRoot& root, Canvas& canvas)
{
    const Mat4 worldToClip = root.GetCamera()->ProjectionMatrix() * root.GetCamera()->ViewMatrix();
    for (const auto& [widget, alpha, clip, shownBy] : Of(root)) {
        const Mat4 toClip = worldToClip * widget->GetObject().LocalToWorld();
        const bool isBehindCamera = toClip[3].w <= 0;
        if (alpha <= 0 || isBehindCamera)
            continue;
        Painter painter{canvas, toClip, alpha};
        const bool isScrolledAway = clip && !painter.MayReach(widget->Frame(), *clip);
        // The negated test also skips a scale that is NaN.
        if (!(painter.PixelScale() > 0) || isScrolledAway)
            continue;
        canvas.SetClip(clip ? std::optional{Canvas::ClipRect{clip->min, clip->max}} : std::nullopt);
        widget->Draw(painter);
    }
    // Leaves no clip behind for whatever uses the canvas next.
    canvas.SetClip({});
}

} // namespace engine
