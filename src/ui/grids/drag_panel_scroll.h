#pragma once

#include "ui/widgets.h"

/// A row of dots, of which the current page's is lit.
class DragPanelScrollIndicator : public Component {
public:
    void Init(int count);
    void Select(int index);
    void Clear();

private:
    void OnCreate() override;

    Ref<SceneObject> indicatorTemplate;
    Ref<SceneObject> indicatorBackTemplate;
    /// From one dot to the next.
    float margin = 10;
    std::vector<Ref<SceneObject>> indicatorList;
    std::vector<Ref<SceneObject>> indicatorBackList;

    ENGINE_COMPONENT(DragPanelScrollIndicator, Component, indicatorTemplate, indicatorBackTemplate, margin)
};

/// Stacked pages that are turned by dragging: the current one slides with the finger and uncovers its neighbour.
/// Wire a TouchEvents to it with drag="Drag" dragEnd="DragEnd". With fewer than two pages it does nothing.
class DragPanelScroll : public Component {
public:
    int CurrentPage() const { return firstIndex; }

    void Drag(Vec2 delta);
    void DragEnd();

private:
    /// Uses only the first pages, and returns to the first. A count above their number is ignored.
    void SetPageCount(int count);
    /// Puts the current page back in its place and covers the others.
    void InitPanel();
    Ref<engine::Panel> GetFirstPanel() const { return scrollList.at(firstIndex); }
    Ref<engine::Panel> GetLeftPanel() const { return scrollList.at(std::max(firstIndex - 1, 0)); }
    Ref<engine::Panel> GetRightPanel() const { return scrollList.at(std::min(firstIndex + 1, pageCount - 1)); }
    void OnCreate() override;
    bool _SetPageCount(int count);
    void _HidePanel(engine::Panel& page) const;
    void _PrevPanel() { _TurnTo(firstIndex - 1); }
    void _NextPanel() { _TurnTo(firstIndex + 1); }
    void _TurnTo(int index);

    std::vector<Ref<engine::Panel>> scrollList;
    Ref<DragPanelScrollIndicator> indicator;
    /// How far a drag has to go to turn the page.
    float dragDist = 80;
    int firstIndex = 0;
    int pageCount = 0;

    ENGINE_COMPONENT(DragPanelScroll, Component, scrollList, indicator, dragDist)
};
