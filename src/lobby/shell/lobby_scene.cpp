/*
 * On the first frame, finds each stand in the world and starts it, character before car, passing
 * over one that isn't there.
 */
#include "lobby/shell/lobby_scene.h"

#include "engine/scene/world.h"
#include "lobby/crew/stands/car_stand.h"
#include "lobby/crew/stands/character_stand.h"

ENGINE_REGISTER(LobbyScene)

void LobbyScene::OnFirstFrame()
{
    if (const Ref<CharacterStand> stand = engine::World::FindComponent<CharacterStand>())
        stand->OnStart();
    if (const Ref<CarStand> stand = engine::World::FindComponent<CarStand>())
        stand->SetMyCar();
}
