/*
 * Plays the hideout walk on a character stand as one state of a graph. Entering takes over the
 * stand and the camera, updating counts up to `time` and then sends `Finished`, and leaving
 * restores both.
 */
#include "lobby/crew/stands/agit_walk_animation_action.h"

#include "engine/scene/world.h"
#include "lobby/crew/stands/character_stand.h"
#include "presentation/camera/zanto_camera_manager.h"

ENGINE_REGISTER(AgitWalkAnimationAction)

void AgitWalkAnimationAction::OnEnter()
{
    timer = 0;
    if (const Ref<SceneObject> object = characterStand ? nullptr : engine::World::Find(CharacterStand::kHideoutStand))
        characterStand = object->GetComponent<CharacterStand>();
    if (!characterStand)
        return;

    characterStandRotateOrigin = characterStand->GetObject().LocalRotation();
    ZantoCameraManager::Instance()->MoveAgitCamera(VantorAgitCamera::AgitWalkPos, 0);
    characterStand->PlayWalkAgitAnimation();
    if (time <= 0)
        SendEvent(Finished);
}

void AgitWalkAnimationAction::OnUpdate()
{
    timer += engine::Time::Delta();
    if (timer >= time)
        SendEvent(Finished);
}

void AgitWalkAnimationAction::OnExit()
{
    // The rotation was saved only if a stand was found on entry; the camera goes back either way.
    if (characterStand)
        characterStand->GetObject().SetLocalRotation(characterStandRotateOrigin);
    ZantoCameraManager::Instance()->MoveAgitCamera(VantorAgitCamera::DefaultPos, 0);
}
