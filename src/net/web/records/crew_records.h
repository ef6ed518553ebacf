#pragma once

#include "data/master/defs/defs_member.h"
#include "net/web/records/record.h"

namespace MasterData {

struct MasterMember;
struct MasterMemberCollection;

/// One owned crew member.
struct Member {
    uint64_t account_idx = 0;
    uint32_t member_master_id = 0;
    uint32_t member_level = 0;
    uint32_t member_count = 0;  ///< cards held
    uint32_t member_status = 0; ///< one of DefsMember's MEMBER_STATUS values
    std::string member_grade;
    uint32_t member_max_count = 0; ///< cards needed for the next level
    uint32_t member_need_dm = 0;
    uint32_t member_bingo_card_master_id1 = 0;
    uint32_t member_bingo_card_master_id2 = 0;
    uint32_t member_bingo_card_master_id3 = 0;
    uint32_t member_job_reward_gold_per_hour = 0;

    Shared<MasterMember> Master() const;
    DefsMember::MemberGrade MemberGrade() const;
    /// The level and the name, as one text.
    std::string MemberName() const;
    uint32_t GoldPerHour() const { return member_job_reward_gold_per_hour; }
    /// In dirty money.
    uint32_t LevelUpPrice() const { return member_need_dm; }

    bool IsMaxLevel() const;
    bool IsUpgradable() const { return member_count >= member_max_count && !IsMaxLevel(); }

    /// Catches up with the profile's record of the same member, which a later reply may have replaced.
    void SyncInfo();

    ENGINE_RECORD(Member, account_idx, member_master_id, member_level, member_count, member_status, member_grade,
                  member_max_count, member_need_dm, member_bingo_card_master_id1, member_bingo_card_master_id2,
                  member_bingo_card_master_id3, member_job_reward_gold_per_hour)

private:
    mutable Shared<MasterMember> masterData;
};

/// One completed collection of crew members.
struct WASObject_MemberCollection {
    uint64_t account_idx = 0;
    uint32_t collection_master_id = 0;
    uint32_t collection_group = 0;
    uint32_t collection_level = 0;

    Shared<MasterMemberCollection> MasterData() const;

    ENGINE_RECORD(WASObject_MemberCollection, account_idx, collection_master_id, collection_group, collection_level)
};

/// The points spent on one talent of one page.
struct WASObject_Talent {
    enum class TalentType { AttackType = 1, CharacterType, CarType };

    uint64_t account_idx = 0;
    uint32_t talent_page = 0;
    uint32_t talent_master_id = 0;
    uint32_t talent_point = 0;
    uint32_t talent_row = 0;
    uint32_t need_point = 0;
    uint32_t talent_max_point = 0;

    bool CheckTalentType(TalentType talentType) const;

    ENGINE_RECORD(WASObject_Talent, account_idx, talent_page, talent_master_id, talent_point, talent_row, need_point,
                  talent_max_point)
};

/// Cards of one crew member won from a gacha.
struct WasObject_GachaMemberInfo {
    uint32_t member_master_id = 0;
    uint32_t count = 0;

    ENGINE_RECORD(WasObject_GachaMemberInfo, member_master_id, count)
};

} // namespace MasterData
