#include "modes/story/skeletal_animation_controller.h"

#include "engine/anim/animator.h"

ENGINE_REGISTER(SkeletalAnimationController, Init, Play)

void SkeletalAnimationController::Init()
{
    if (!animator)
        animator = GetComponent<engine::Animator>();
    if (animator)
        animator->ignoreTimeScale = true;
}

void SkeletalAnimationController::Play()
{
    SetActive(true);
    if (animator)
        animator->Play(animator->MainState());
}
