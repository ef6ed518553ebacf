/*
 * Sorts and lays out a container's children on demand, and tells which panels lie within a panel
 * and what it clips to.
 */
#include "engine/ui/container.h"

#include "engine/ui/layout.h"

namespace engine {

ENGINE_REGISTER(Container, Reposition);
ENGINE_REGISTER(Stack);
ENGINE_REGISTER(Row);
ENGINE_REGISTER(Column);
ENGINE_REGISTER(Grid);
ENGINE_REGISTER(Spacer);
ENGINE_REGISTER(Panel);

void Container::Reposition()
{
    if (_order) {
        std::vector<Ref<SceneObject>> shown;
        for (const auto& child : GetObject().Children()) {
            if (child->IsActiveSelf())
                shown.emplace_back(child);
        }
        std::ranges::stable_sort(shown, [this](const auto& a, const auto& b) { return _order(*a, *b); });
        // Each goes to the end in turn, so the sorted ones finish in order behind any hidden
        // children.
        for (const Ref<SceneObject>& child : shown)
            child->SetSiblingIndex(GetObject().ChildCount());
    }
    Layout::Update(*this);
    repositioned.Raise();
}

Vec2 Container::Pitch() const
{
    const std::span<Widget* const> children = ChildWidgets();
    const Vec2 first = children.empty() ? Vec2{} : children.front()->Size();
    // A first child of 80 by 30, a cell of 100 by 20 and a gap of 5 give 105 by 35.
    return glm::max(first, cell) + gap;
}

std::span<const Ref<Panel>> Panel::PanelsWithin() const
{
    const SceneObject& object = GetObject();
    // Unset before the first call, which therefore gathers. A refill changes the list that earlier
    // spans look into.
    if (_withinAt != object.ShapeVersion()) {
        object.GetComponentsInChildren(_within, true);
        _withinAt = object.ShapeVersion();
    }
    return _within;
}

std::optional<Rect> Panel::ClipRegion() const
{
    return _region || !clips ? _region : LocalBounds();
}

} // namespace engine
