#pragma once

#include "core/prelude.h"
#include "ui/popup_base.h"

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
    /// Hides the dimmed layer, or shows it, one step higher when refreshed.
    static void ActiveDimmed(bool active, bool refresh)
    {
        if (!active)
            HideUI();
        else if (refresh)
            ShowUIAtNextDepth();
        else
            ShowUI();
    }

    /// Plays a story cut-scene of the master table, without the fade. False when there is no such row.
    static bool PlayCutScene(uint32_t cutsceneID, PopupCallback callbackOpen, PopupCallback callbackClose);
};
