#pragma once

#include "core/prelude.h"
#include "core/singleton.h"

class AI_PoolTable;
class Battle_WaveTable;
class BGMTable;
class CarNPCTable;
class CarSkinTable;
class CarTable;
class CharacterNPCTable;
class CharacterTable;
class ContentsGuideTable;
class CostumeTable;
class DialogueTable;
class EmojiTable;
class GunAITable;
class GunNPCTable;
class GunTable;
class LocalPushTable;
class MapTable;
class PlayerTable;
class Skill_ConditionTable;
class Skill_Status_EffectTable;
class SkillTable;
class SpawnTable;
class SpawnTypeTable;
class StoryDialogueTable;
class TutorialTable;

/// Holds the runtime tables, which find master rows by id and turn them into the records that a battle uses.
class CSVManager : public Singleton<CSVManager> {
public:
    /// Makes all tables anew: in client mode from the client's own texts, otherwise empty.
    void LoadTables();
    /// Refills the tables from the master data, except in client mode. The cut-scene lines are never refilled.
    void LoadFromServer();
    /// Reads the cut-scene lines from the client's own text, whatever the mode.
    void LoadStoryDialogue();

    bool clinetMode = true;

    // skill_tables.h
    Shared<SkillTable> skillTable;
    Shared<Skill_ConditionTable> skill_ConditionTable;
    Shared<Skill_Status_EffectTable> skill_Status_EffectTable;

    // gun_tables.h
    Shared<GunTable> gunTable;
    Shared<GunNPCTable> gunNpcTable;
    Shared<GunAITable> gunAITable;

    // unit_tables.h
    Shared<PlayerTable> playerTable;
    Shared<CharacterTable> characterTable;
    Shared<CharacterNPCTable> characterNpcTable;
    Shared<CostumeTable> costumeTable;
    Shared<CarTable> carTable;
    Shared<CarNPCTable> carNpcTable;
    Shared<CarSkinTable> carSkinTable;
    Shared<AI_PoolTable> aiTable;

    // map_tables.h
    Shared<MapTable> mapTable;
    Shared<Battle_WaveTable> battleWaveTable;
    Shared<SpawnTable> spawnTable;
    Shared<SpawnTypeTable> spawnTypeTable;

    // story_tables.h
    Shared<DialogueTable> dialogueTable;
    Shared<StoryDialogueTable> storyDialogueTable;
    Shared<TutorialTable> tutorialTable;

    // service_tables.h
    Shared<BGMTable> bgmTable;
    Shared<EmojiTable> emojiTable;
    Shared<LocalPushTable> localPushTable;
    Shared<ContentsGuideTable> contentsGuideTable;

private:
    /// Visits every table but `dialogueTable`.
    template <class Visit>
    void _ForEachMirror(Visit visit);

    ENGINE_COMPONENT(CSVManager, Component, clinetMode)
};
