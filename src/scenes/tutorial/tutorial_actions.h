#pragma once

#include "core/prelude.h"

/// The toolbox of the tutorial steps.
class TutorialActions {
public:
    /// Moves an object to the layer that takes touches during a tutorial, or back to the ordinary one.
    static void ChangeEventMask(const Ref<SceneObject>& target, bool toTutorial);
    static engine::Layer TouchLayer(bool tutorial);

    // TODO(unbuilt): the component with its dimmed layer, depth counter, focused widgets, pointers and guides.
    static void Init() {}
    /// Dims the screen at the depth that the dimmed layer has.
    static void ShowUI() {}
    /// Raises the depth counter by one step and dims the screen there.
    static void ShowUIAtNextDepth() {}
    static void HideUI() {}
};
