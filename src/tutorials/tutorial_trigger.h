#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_scenario.h"

class PopupBase;

/// Sits on a popup that introduces something, and starts the first of its tutorials that is due: once the popup has
/// opened, and again after each tutorial. It removes itself when all of them are cleared.
class TutorialTrigger : public Component {
private:
    void OnActivate() override;
    void OnDeactivate() override;

    void _StartCheck();
    Routine _Check();
    void _StopWaiting();

    Ref<PopupBase> popup;
    /// In order of priority.
    std::vector<TutorialID> CheckIDs;
    engine::RoutineHandle _checking;
    bool _showsIndicator = false;

    ENGINE_COMPONENT(TutorialTrigger, Component, popup, CheckIDs)
};
