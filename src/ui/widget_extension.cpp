/*
 * Fits a picture's size to its texture's shape, and scrolls a view to one of its cells.
 */
#include "ui/widget_extension.h"

#include "core/debug.h"
#include "engine/render/texture.h"

void UIWidgetExtension::ResetAspect(Picture& widget, AspectSource type)
{
    const Shared<engine::Texture> texture = widget.GetTexture();
    if (!texture)
        return;
    const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    const Vec2 size = widget.Size();
    // Free matches neither branch and leaves the size alone.
    if (type == AspectSource::BasedOnHeight)
        widget.SetSize({std::round(size.y * aspect), size.y});
    else if (type == AspectSource::BasedOnWidth)
        widget.SetSize({size.x, std::round(size.x / aspect)});
}

void UIWidgetExtension::AutoScrollToTarget(ScrollView& scrollView, int index, engine::Movement movement,
                                           const Callback<>& onFinished)
{
    constexpr float kStrength = 5;
    if (movement != engine::Movement::Horizontal && movement != engine::Movement::Vertical) {
        Debug::Log("Not Support");
        return;
    }
    const auto containers = scrollView.GetObject().GetComponentsInChildren<engine::Container>();
    // The second container found serves as the grid. With fewer than two, nothing scrolls and
    // `onFinished` is not called here.
    const Ref<engine::Container> grid = containers.size() > 1 ? containers[1] : nullptr;
    if (!grid)
        return;

    const int axis = movement == engine::Movement::Horizontal ? 0 : 1;
    const float cellSize = grid->Pitch()[axis];
    // The last index that can stand at the start: 10 cells of 100 in a view of 400 give 6. Index 6
    // scrolls to 600, index 8 to 500. If all cells fit, the maximum below keeps the target at 0
    // instead of negative.
    const int lastStart =
        engine::RoundToInt(static_cast<float>(grid->ChildWidgets().size()) - scrollView.Size()[axis] / cellSize);
    Vec2 target = scrollView.Offset();
    target[axis] = static_cast<float>(index > lastStart ? std::max(lastStart, 1) - 1 : index) * cellSize;
    scrollView.SpringTo(target, kStrength, onFinished);
}
