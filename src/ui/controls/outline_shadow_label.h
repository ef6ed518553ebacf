#pragma once

#include "ui/widgets.h"

namespace CustomUI {

/// A label whose outline is heavier underneath, like a drop shadow.
class UILabelOutlineShadow : public Label {
public:
    EffectPasses Passes() const override;

private:
    /// Stretches every downward offset. A template writes it as "UILabelOutlineShadow.scale".
    float scale = 2;

    ENGINE_COMPONENT(UILabelOutlineShadow, Label, scale)
};

} // namespace CustomUI
