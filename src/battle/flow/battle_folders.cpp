#include "battle/flow/battle_folders.h"

#include "battle/flow/game_manager.h"

ENGINE_REGISTER(BattleFolders)

void BattleFolders::OnCreate()
{
    GameManager::Instance()->inGameFolders = this;
}
