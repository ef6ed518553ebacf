#pragma once

#include "core/prelude.h"

namespace MasterData {
struct MasterMember;
struct Member;
} // namespace MasterData

/// Crew members.
namespace DefsMember {

ENGINE_ENUM(MemberGrade, None, Common, Rare, Epic);
ENGINE_ENUM(MemberCollectionType, None, IncreaseCharHPPercent, IncreaseCharArmor, IncreaseCarHPPercent,
            IncreaseCarArmor);
ENGINE_ENUM(MemberCollectionBuffType, CharacterType = 2, CarType = 3);

inline constexpr uint32_t MemberNone = 0;

inline constexpr uint32_t MEMBER_STATUS_NONE = 0;
inline constexpr uint32_t MEMBER_STATUS_JOB_READY = 1;
inline constexpr uint32_t MEMBER_STATUS_JOB_START = 2;

// Sort orders, to hand to std::ranges::sort: each tells whether `first` goes before `second`.

/// Highest colour group first, then highest id.
bool MasterMemberComparerColor(const Shared<MasterData::MasterMember>& first,
                               const Shared<MasterData::MasterMember>& second);
/// Highest owned level first (0 when not owned), then highest id.
bool MasterMemberComparerLevel(const Shared<MasterData::MasterMember>& first,
                               const Shared<MasterData::MasterMember>& second);
/// Highest colour group first, then highest id.
bool MemberComparerColor(const Shared<MasterData::Member>& first, const Shared<MasterData::Member>& second);
/// Highest level first, then lowest id.
bool MemberComparerLevel(const Shared<MasterData::Member>& first, const Shared<MasterData::Member>& second);

} // namespace DefsMember
