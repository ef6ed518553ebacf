/*
 * Starts a countdown on activation and then fades its own object to zero alpha over one second.
 */
#include "lobby/shell/widgets/agit_btn_alpha_tween.h"

#include "engine/ui/tweens.h"

ENGINE_REGISTER(AgitBtnAlphaTween, Off)

namespace {

constexpr float kFadeOutSeconds = 1;

} // namespace

void AgitBtnAlphaTween::Off()
{
    engine::Tweens::Fade(Ref<SceneObject>{&GetObject()}, 0, kFadeOutSeconds);
}

void AgitBtnAlphaTween::OnActivate()
{
    CallAfter(duration, &AgitBtnAlphaTween::Off);
}
