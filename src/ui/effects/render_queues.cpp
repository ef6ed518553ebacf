/*
 * Turns the depths of widgets into render queue numbers and copies them to renderers. UIMeshWidget
 * compares the number each frame and writes to its meshes only on a change, while the other two
 * write theirs at every fixed step or late frame.
 */
#include "ui/effects/render_queues.h"

#include "engine/render/renderer.h"

ENGINE_REGISTER(UIMeshWidget);
ENGINE_REGISTER(UIWidgetRenderQueue);
ENGINE_REGISTER(UIWidgetRenderQueueManual);
ENGINE_REGISTER(IncrementRenderQueue);

namespace {

void Follow(const Ref<engine::Renderer>& renderer, const Ref<Widget>& widget, int extra = 0)
{
    if (renderer && widget)
        renderer->renderQueue = RenderQueueOf(*widget) + extra;
}

} // namespace

int RenderQueueOf(const Widget& widget)
{
    constexpr int kQueuesPerPanel = 100;
    const Ref<engine::Panel> panel = widget.GetComponentInParent<engine::Panel>();
    // A widget of depth 7 in a panel of depth 3 gets 307, and the panel itself 300, since its
    // depth is not counted twice. Depths of 100 or more reach into the next panel's range.
    return (panel ? panel->Depth() * kQueuesPerPanel : 0) + (panel == &widget ? 0 : widget.Depth());
}

void UIMeshWidget::InitRenderQueue()
{
    _lastRenderQueue = RenderQueueOf(*GetComponent<Widget>());
    for (const auto& mesh : GetObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        mesh->renderQueue = *_lastRenderQueue;
}

void UIMeshWidget::OnFrame()
{
    // The stored number is empty at first and equals no queue, so the first frame always writes.
    if (_lastRenderQueue != RenderQueueOf(*GetComponent<Widget>()))
        InitRenderQueue();
}

void UIWidgetRenderQueue::OnFixedStep()
{
    Follow(GetComponent<engine::Renderer>(), GetComponent<Widget>());
}

void UIWidgetRenderQueueManual::OnLateFrame()
{
    Follow(GetComponent<engine::Renderer>(), widget, addRenderQueue);
}
