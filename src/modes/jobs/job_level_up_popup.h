#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
}

/// Announces the crew's new job level.
class JobLevelUpPopup : public PopupBase {
public:
    /// The data is the new level.
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<engine::Label> labelLevel;

    ENGINE_COMPONENT(JobLevelUpPopup, PopupBase, labelLevel)
};
