/*
 * Registers the battle scene's small components and does their start-up work: handing over the
 * folders, filling object pools and listening for scene loads.
 */
#include "battle/flow/battle_folders.h"

#include "battle/flow/game_manager.h"
#include "core/object_pool.h"
#include "engine/scene/scenes.h"

ENGINE_REGISTER(BattleFolders)
ENGINE_REGISTER(BattleResourcePreLoader)
ENGINE_REGISTER(BattleMapManager)
ENGINE_REGISTER(BattlePart)
ENGINE_REGISTER(MapObjectIdentifier)
ENGINE_REGISTER(MapObjectManager)

void BattleFolders::OnCreate()
{
    GameManager::Instance()->inGameFolders = this;
}

void BattleResourcePreLoader::OnFirstFrame()
{
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    // The test keeps a template that is listed twice from being given a second pool.
    for (const Ref<SceneObject>& original : preLoaderList)
        if (original && !pools->IsAlreadyPool(original))
            pools->CreatePool(original, {.initSize = 8, .increasement = true, .increasementSize = 1});
}

void MapObjectManager::OnCreate()
{
    engine::Scenes::loaded.Add(this, &MapObjectManager::_OnSceneLoaded);
}

void MapObjectManager::OnDestroy()
{
    // Undoes OnCreate, since the shared event outlives this component.
    engine::Scenes::loaded.Remove(this, &MapObjectManager::_OnSceneLoaded);
}
