#pragma once

#include "ui/widgets.h"

/// Gives a scroll view an empty widget the size of its view, pinned to the start of its content.
class AutoAlignScrollView : public Component {
public:
    void ResetPosition();

private:
    Vec2 Dimensions() const { return m_widget->Size(); }
    void SetDimensions(Vec2 size) { m_widget->SetSize(glm::trunc(size)); }
    void OnCreate() override;
    void OnFrame() override;
    void _FitView();

    bool recalcOnUpdate = false;
    bool localPositionIniOnUpdate = false;
    Ref<engine::Panel> m_panel;
    OptionalRef<Widget> m_widget;

    ENGINE_COMPONENT(AutoAlignScrollView, Component, recalcOnUpdate, localPositionIniOnUpdate, m_widget)
};

/// A grid whose image frames its cells: as large as they are together, and at least `minWidth` by `minHeight`.
/// Every grid here sizes itself so; this one also keeps out of its parent's stretching.
class GridWidget : public engine::Grid {
public:
    GridWidget() { anchor = engine::Anchor::Center; }

    ENGINE_COMPONENT(GridWidget, Grid)
};

/// Has a layout sort its children again whenever it is activated.
class GridEnabler : public Component {
    void OnActivate() override;

    Ref<engine::Container> uiGrid;

    ENGINE_COMPONENT(GridEnabler, Component, uiGrid)
};
