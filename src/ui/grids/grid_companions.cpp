/*
 * Keeps a helper widget fitted to its scroll panel or reset to the start, and re-sorts a layout
 * each time it is activated.
 */
#include "ui/grids/grid_companions.h"

ENGINE_REGISTER(AutoAlignScrollView);
ENGINE_REGISTER(GridWidget);
ENGINE_REGISTER(GridEnabler);

void AutoAlignScrollView::OnCreate()
{
    m_panel = GetComponent<engine::Panel>();
    if (!m_widget) {
        m_widget = SceneObject::Create("alignView", GetObject())->AddComponent<Widget>();
        m_widget->SetAnchor(engine::Anchor::TopLeft);
    }
    _FitView();
}

void AutoAlignScrollView::OnFrame()
{
    // The reset takes precedence: with both flags set, the size is not refitted.
    if (localPositionIniOnUpdate)
        ResetPosition();
    else if (recalcOnUpdate)
        _FitView();
}

void AutoAlignScrollView::ResetPosition()
{
    if (m_widget)
        m_widget->GetObject().ResetLocalTransform();
}

void AutoAlignScrollView::_FitView()
{
    constexpr float kRim = 2;
    // A view of 300.7 by 1 gives 298 by 0, never a negative size.
    const Vec2 size = glm::max(glm::trunc(m_panel->Size()) - kRim, Vec2{});
    if (size != Dimensions())
        SetDimensions(size);
}

void GridEnabler::OnActivate()
{
    uiGrid->SetEnabled(true);
    uiGrid->Reposition();
}
