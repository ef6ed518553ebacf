/*
 * Creates the runtime tables and refills them from the master data. `LoadTables` has to run before
 * `LoadFromServer`, which calls into the table objects made there.
 */
#include "data/master/tables/csv_manager.h"

#include "data/master/tables/gun_tables.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/service_tables.h"
#include "data/master/tables/skill_tables.h"
#include "data/master/tables/story_tables.h"
#include "data/master/tables/unit_tables.h"

ENGINE_REGISTER(CSVManager)

template <class Visit>
void CSVManager::_ForEachMirror(Visit visit)
{
    // Tables are passed by reference so that a visitor can replace the pointer itself, and are
    // visited in the order listed. A table left out of the list is neither created nor refilled
    // through it.
    const auto each = [&](auto&... tables) { (visit(tables), ...); };
    each(skillTable, skill_ConditionTable, skill_Status_EffectTable, gunTable, gunNpcTable, gunAITable, playerTable,
         characterTable, characterNpcTable, costumeTable, carTable, carNpcTable, carSkinTable, aiTable, mapTable,
         battleWaveTable, spawnTable, spawnTypeTable, storyDialogueTable, tutorialTable, bgmTable, emojiTable,
         localPushTable, contentsGuideTable);
}

void CSVManager::LoadTables()
{
    dialogueTable = CreateTable<DialogueTable>(clinetMode);
    // The table's type is deduced from the pointer's, so each member gets its own kind.
    _ForEachMirror([this]<class Table>(Shared<Table>& table) { table = CreateTable<Table>(clinetMode); });
}

void CSVManager::LoadFromServer()
{
    if (!clinetMode)
        _ForEachMirror([](const auto& table) { table->SetFromMasterTable(); });
}

void CSVManager::LoadStoryDialogue()
{
    dialogueTable = CreateTable<DialogueTable>(true);
}
