/*
 * Turns stacked pages by dragging and lights the matching dot in a row. A drag moves the current
 * page sideways and clips it together with the neighbour behind it; the release either changes
 * `firstIndex` or puts everything back. Position, clip region and alpha alone decide what shows,
 * and InitPanel restores their resting state.
 */
#include "ui/grids/drag_panel_scroll.h"

ENGINE_REGISTER(DragPanelScrollIndicator);
ENGINE_REGISTER(DragPanelScroll, Drag, DragEnd);

namespace {

/// Shows only the strip of a page between two distances from its left edge.
void Uncover(engine::Panel& page, float from, float to)
{
    const engine::Rect whole = page.LocalBounds();
    page.SetClipRegion(engine::Rect{{whole.min.x + from, whole.min.y}, {whole.min.x + to, whole.max.y}});
}

} // namespace

void DragPanelScrollIndicator::OnCreate()
{
    indicatorTemplate->SetActive(false);
    indicatorBackTemplate->SetActive(false);
}

void DragPanelScrollIndicator::Init(int count)
{
    if (count != std::ssize(indicatorList)) {
        Clear();
        for (int i = 0; i < count; ++i) {
            // The row is centred on its parent: 4 dots with a margin of 10 sit at -15, -5, 5 and
            // 15.
            const Vec3 place{(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * margin, 0, 0};
            const auto copyOf = [&](const Ref<SceneObject>& original) {
                Ref<SceneObject> copy = engine::Instantiate(original, GetObject());
                copy->ResetLocalTransform();
                copy->SetLocalPosition(place);
                copy->SetActive(true);
                return copy;
            };
            indicatorBackList.push_back(copyOf(indicatorBackTemplate));
            indicatorList.push_back(copyOf(indicatorTemplate));
        }
    }
    Select(0);
}

void DragPanelScrollIndicator::Select(int index)
{
    for (int i = 0; i < std::ssize(indicatorList); ++i)
        indicatorList[i]->SetActive(i == index);
}

void DragPanelScrollIndicator::Clear()
{
    for (auto* list : {&indicatorList, &indicatorBackList}) {
        for (const Ref<SceneObject>& dot : std::exchange(*list, {}))
            dot->Destroy();
    }
}

void DragPanelScroll::OnCreate()
{
    if (scrollList.size() >= 2)
        SetPageCount(static_cast<int>(scrollList.size()));
}

void DragPanelScroll::SetPageCount(int count)
{
    if (!_SetPageCount(count))
        return;
    firstIndex = 0;
    InitPanel();
}

bool DragPanelScroll::_SetPageCount(int count)
{
    if (count > std::ssize(scrollList))
        return false;
    pageCount = count;
    indicator->Init(count);
    return true;
}

void DragPanelScroll::InitPanel()
{
    // Runs over the whole list, so pages beyond `pageCount` are covered too.
    for (const Ref<engine::Panel>& page : scrollList)
        _HidePanel(*page);
}

void DragPanelScroll::_HidePanel(engine::Panel& page) const
{
    page.GetObject().SetLocalPosition({});
    // No clip region uncovers the current page whole, while an empty rectangle hides any other.
    page.SetClipRegion(GetFirstPanel() == &page ? std::nullopt : std::optional{engine::Rect{}});
    page.SetAlpha(GetFirstPanel() == &page ? 1 : 0);
}

void DragPanelScroll::Drag(Vec2 delta)
{
    if (pageCount < 1)
        return;
    const Ref<engine::Panel> current = GetFirstPanel();
    // InitPanel zeroes the position, so the distance dragged so far is read before it and put back
    // after.
    const Vec3 position = current->GetObject().LocalPosition() + Vec3{delta.x, 0, 0};
    InitPanel();
    current->GetObject().SetLocalPosition(position);

    // The page is cut off where it leaves the frame, and its neighbour shows in the gap behind it.
    const float x = position.x;
    const float width = current->Width();
    // With a width of 300 and x at -100, the current page keeps its strip from 100 to 300 and the
    // right neighbour shows from 200 to 300.
    Uncover(*current, std::max(-x, 0.0f), width - std::max(x, 0.0f));
    // At either end the getter returns the current page itself, which must not be clipped a second
    // time.
    if (const Ref<engine::Panel> neighbour = x > 0 ? GetLeftPanel() : GetRightPanel(); neighbour != current) {
        neighbour->SetAlpha(1);
        Uncover(*neighbour, x > 0 ? 0 : width + x, x > 0 ? x : width);
    }
}

void DragPanelScroll::DragEnd()
{
    if (pageCount < 1)
        return;
    const float x = GetFirstPanel()->GetObject().LocalPosition().x;
    if (x >= dragDist)
        _PrevPanel();
    else if (x <= -dragDist)
        _NextPanel();
    else
        InitPanel();
}

void DragPanelScroll::_TurnTo(int index)
{
    // Dragging past an end clamps to the same page, which returns to its place. The clamp needs a
    // page count of at least 1, which DragEnd checks.
    firstIndex = std::clamp(index, 0, pageCount - 1);
    InitPanel();
    indicator->Select(firstIndex);
}
