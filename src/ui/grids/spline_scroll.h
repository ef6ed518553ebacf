#pragma once

#include "core/prelude.h"
#include "engine/ui/touch.h"

/// Lays items out along a curve, moves them with vertical drags and snaps the nearest one to a fixed point.
/// The curve's parameter is 0 at its first node and grows by 1 with each further node.
class SplineScroll : public Component, public engine::TouchHandler {
public:
    /// A new item. The caller names it with the integer that gives its place in the order, and shows it.
    Ref<SceneObject> Add();
    /// Starts placing the items, with that one on the snap point.
    void ScrollInit(int index);
    /// The `scrollPivot` that puts an item on the snap point.
    float GetPosition(int index) const { return snapPivot - static_cast<float>(index) * blank; }

    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override { Snap(); }

    Callback<int> onSelect;

private:
    void Snap();
    void OnCreate() override { perkTemplate->SetActive(false); }
    void OnFrame() override;
    std::vector<Ref<SceneObject>> _GetScrollList() const;
    void _PlaceItems() const;
    Vec3 _PointAt(float parameter) const;

    /// Its children are the nodes of the curve.
    Ref<SceneObject> scrollRoot;
    Ref<SceneObject> perkTemplate;
    /// From one item to the next, along the parameter.
    float blank = 1;
    float snapPivot = 0;
    /// Units of drag to one of the parameter.
    float ratio = 10;
    bool interpolation = true;
    float interpolationSpeed = 10;

    bool Initialized = false;
    std::optional<float> interpScrollPivot;
    std::vector<Ref<SceneObject>> _scrollList;
    int selectedIndex = -1;
    /// The parameter of item 0.
    float scrollPivot = 0;

    ENGINE_COMPONENT(SplineScroll, Component, scrollRoot, perkTemplate, blank, snapPivot, ratio, interpolation,
                     interpolationSpeed)
};
