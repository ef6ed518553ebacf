#pragma once

#include "engine/base/enum.h"

/// What the engine loads: a start-up scene, the hideout with the lobby, or a battle map.
ENGINE_ENUM(SCENE_TYPE, NONE, SCENE_BOOTSTRAP, SCENE_TITLE, SCENE_LOGIN, SCENE_NOTICEBOARD, SCENE_AGIT, SCENE_BATTLE,
            SCENE_TEST_G, SCENE_STORY, MAX_COUNT);

/// A screen of the client. Its name also picks its background music.
ENGINE_ENUM(GAME_ZONE_TYPE, None, Bootstrap, Title, Login, NoticeBoard, Lobby, PVPBattleReady, Battle, Gun, Car, Story,
            Shop, SponsorBattleReady, Character, JobList, Family, MemberCollection, Credit, GunAddOnAndAccessory,
            BattleList, MAX_COUNT);
