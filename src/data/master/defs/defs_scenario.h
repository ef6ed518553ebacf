/*
 * Names the tutorials, story steps and states, and weekdays.
 */
#pragma once

#include "core/prelude.h"

// Ids do not follow the battle numbers: `ARMORY` is 4, so `BATTLE_04` is 5.
ENGINE_ENUM(TutorialID, INVALID, BATTLE_01, BATTLE_02, BATTLE_03, ARMORY, BATTLE_04, CHARACTER_CAR, COSTUME, TALENT,
            STORY_MODE, STORY_REWARD, SPONSOR_LEAGUE, ADDON, VENDETTAL, SPONSOR_LEAGUE_OPEN, FAMILY, DICTIONARY_MEMBER,
            COUNT);

namespace DefsScenario {

ENGINE_ENUM(StepType, None, CutScene, Job, Dialog, Battle, BossBattle, Tutorial);
ENGINE_ENUM(CompleteType, NONE, FAME, BATTLE, USER_LEVEL, JOIN_SPONSOR, GUN_LEVEL, TUTORIAL);
// The two locked states are 0 and 3, so a test for locked must check both.
ENGINE_ENUM(EpisodeStatus, LOCK_BY_EPISODE_STEP, PLAYING, REWARDED, LOCK_BY_LEVEL);
ENGINE_ENUM(ChapterStatus, AVAILABLE_CHAPTER = 1, UPDATE_CHAPTER, END_CHAPTER);

} // namespace DefsScenario

namespace DefsSponsor {

// Monday is 0, unlike `tm_wday` in C, where Sunday is.
ENGINE_ENUM(SponsorDayOfWeek, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday, _Count);

} // namespace DefsSponsor
