#pragma once

#include "net/web/records/gun_records.h"
#include "net/web/records/record.h"

namespace MasterData {

struct MasterSponsorEvent;

/// How far the player has come at one difficulty.
struct WASObject_Story {
    uint32_t story_idx = 0;
    uint64_t account_idx = 0;
    uint32_t story_spot_master_id = 0;
    uint32_t story_difficulty = 1;
    uint32_t story_chapter = 1;
    uint32_t story_spot = 1;
    uint32_t story_step = 1;
    uint32_t story_condition = 0;
    uint32_t story_level_required = 0;

    ENGINE_RECORD(WASObject_Story, story_idx, account_idx, story_spot_master_id, story_difficulty, story_chapter,
                  story_spot, story_step, story_condition, story_level_required)
};

struct WASObject_StoryBox {
    uint64_t account_idx = 0;
    uint32_t story_box_star = 0;
    DateTime story_box_last_open_datetime;

    ENGINE_RECORD(WASObject_StoryBox, account_idx, story_box_star, story_box_last_open_datetime)
};

/// One of today's sponsor challenges.
struct WASObject_SponsorInfo {
    uint32_t sponsor_idx = 0;
    uint64_t account_idx = 0;
    DateTime play_datetime;
    std::string day_of_week;
    uint32_t challenge_master_id = 0;
    uint32_t gun_company_master_id = 0;
    uint32_t gun_master_id1 = 0;
    uint32_t gun_master_id2 = 0;
    uint32_t gun_master_id3 = 0;
    uint32_t unlock_user_level = 0;
    uint32_t difficulty = 0;
    uint32_t reward_master_id = 0;
    uint32_t reward_status = 0;
    uint32_t map_id = 0;

    Shared<MasterSponsorEvent> MasterData() const;

    /// Whether guns of every company may be used.
    bool IsAllGunDay() const;
    /// Whether the player owns enough of the sponsor's guns to fill the slots.
    bool IsEnterable() const;
    bool IsLock() const;
    bool HasReward() const { return reward_status == 1; }

    bool IsGunReady() const { return gun_master_id1 != 0 && gun_master_id2 != 0 && gun_master_id3 != 0; }
    /// `gunIdx` counts from 0.
    uint32_t GetGunID(int gunIdx) const;
    GunSlot GetEquippedSlot(uint32_t gunID) const;

    /// The last second of the challenge's day.
    DateTime EndTime() const;
    bool IsExpired() const;
    float RemainTotalSec() const;
    /// False once expired, after opening a dialog that says so and whose button runs `callBackExpired`.
    bool CheckSponsorScheduleValid(Callback<> callBackExpired) const;

    ENGINE_RECORD(WASObject_SponsorInfo, sponsor_idx, account_idx, play_datetime, day_of_week, challenge_master_id,
                  gun_company_master_id, gun_master_id1, gun_master_id2, gun_master_id3, unlock_user_level, difficulty,
                  reward_master_id, reward_status, map_id)
};

} // namespace MasterData
