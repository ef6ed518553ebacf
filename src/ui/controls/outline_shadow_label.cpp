/*
 * Stretches the label's downward effect offsets, those with a negative y: at scale 2, (1, -1)
 * becomes (1, -2).
 */
#include "ui/controls/outline_shadow_label.h"

namespace CustomUI {

ENGINE_REGISTER(UILabelOutlineShadow);

Label::EffectPasses UILabelOutlineShadow::Passes() const
{
    EffectPasses passes = Label::Passes();
    for (Vec2& offset : passes.offsets)
        offset.y *= offset.y < 0 ? scale : 1;
    return passes;
}

} // namespace CustomUI
