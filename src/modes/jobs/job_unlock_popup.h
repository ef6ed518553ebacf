#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Picture;
} // namespace engine

/// Announces a job slot that a story spot has unlocked. The lobby opens it for a content guide of the kind "Spot",
/// whose title names the slot.
class JobUnlockPopup : public PopupBase {
public:
    /// The data is the guide's row.
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<engine::Picture> JobIcon;
    Ref<engine::Label> JobName;

    ENGINE_COMPONENT(JobUnlockPopup, PopupBase, JobIcon, JobName)
};
