#pragma once

#include "ui/widgets.h"

/// The badge on the lobby's way to the jobs: a mark for a slot that has just been unlocked, or else the number of
/// jobs that are finished and waiting to be collected. It looks again at the moment each running job ends.
class JobProgressChecker : public Component {
public:
    void Evaluate();

private:
    void OnActivate() override { Evaluate(); }
    void OnDeactivate() override { CancelCall(&JobProgressChecker::Evaluate); }

    bool _CheckUnlockJobSlot();
    int _CheckJobCompleteCount();
    void _ShowCount(bool show);

    Ref<Label> labelJobEndCount;
    Ref<SceneObject> newJobSlotAlaram;
    /// What the count sits on, shown and hidden with it.
    OptionalRef<SceneObject> countBackground;

    ENGINE_COMPONENT(JobProgressChecker, Component, labelJobEndCount, newJobSlotAlaram, countBackground)
};
