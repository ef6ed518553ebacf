#pragma once

#include "sandbox/world.h"

namespace sandbox {

struct FamilyMember {
    static constexpr uint32_t kMember = 1;
    static constexpr uint32_t kLeader = 4;

    uint64_t id = 0; ///< the account
    uint32_t grade = kMember;
    uint32_t seasonDonation = 0;
    ENGINE_RECORD(FamilyMember, id, grade, seasonDonation)
};

struct Family {
    static constexpr uint32_t kPublic = 1;

    uint64_t id = 0;
    std::string name{};
    std::string description{};
    uint32_t mark = 1;
    uint32_t joinType = kPublic;
    uint32_t joinFame = 0;
    uint32_t level = 1;
    uint32_t exp = 0;
    std::vector<FamilyMember> members{};

    uint32_t ExpForNextLevel() const;

    ENGINE_RECORD(Family, id, name, description, mark, joinType, joinFame, level, exp, members)
};

/// Every family there is: `world.State<Families>()`.
struct Families {
    std::vector<Family> all;
    ENGINE_RECORD(Families, all)
};

/// Null for a player without a family.
Family* FamilyOf(World& world, const Account& account);
void AddFamilyExp(World& world, Family& family, uint32_t exp);

/// As the reply keys "family" and "family_member" carry them.
Json FamilyView(World& world, const Family& family);
Json FamilyMembersView(World& world, const Family& family);

} // namespace sandbox
