// Components that order see-through 3-D shapes on the interface's layer as the widgets that they belong to are ordered.
// Such shapes lie under all widgets of their camera; a model that must lie between widgets is drawn into a Picture.
#pragma once

#include "ui/widgets.h"

/// Grows with the depth of the widget's panel and then with its own.
int RenderQueueOf(const Widget& widget);

/// For every mesh in its object, following its object's widget.
class UIMeshWidget : public Component {
private:
    void InitRenderQueue();
    void OnFrame() override;

    std::optional<int> _lastRenderQueue;

    ENGINE_COMPONENT(UIMeshWidget, Component)
};

/// For the renderer of its object, following its object's widget.
class UIWidgetRenderQueue : public Component {
    void OnActivate() override { OnFixedStep(); }
    void OnFixedStep() override;

    ENGINE_COMPONENT(UIWidgetRenderQueue, Component)
};

/// For the renderer of its object, following another widget.
class UIWidgetRenderQueueManual : public Component {
    void OnLateFrame() override;

    Ref<Widget> widget;
    int addRenderQueue = 0;

    ENGINE_COMPONENT(UIWidgetRenderQueueManual, Component, widget, addRenderQueue)
};

/// A marker; it does nothing.
class IncrementRenderQueue : public Component {
    ENGINE_COMPONENT(IncrementRenderQueue, Component)
};
