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

/// The one notice that a family's managers keep up to date.
struct FamilyNotice {
    uint32_t id = 0; ///< 0 until the first is written
    std::string writer{};
    std::string subject{};
    std::string text{};
    DateTime written{};
    ENGINE_RECORD(FamilyNotice, id, writer, subject, text, written)
};

struct Family {
    static constexpr uint32_t kPublic = 1;
    static constexpr uint32_t kClosed = 2;

    uint64_t id = 0;
    std::string name{};
    std::string description{};
    uint32_t mark = 1;
    uint32_t joinType = kPublic;
    uint32_t joinFame = 0;
    uint32_t level = 1;
    uint32_t exp = 0;
    std::vector<FamilyMember> members{};
    FamilyNotice notice{};

    uint32_t ExpForNextLevel() const;
    FamilyMember* Member(uint64_t account) { return Find(members, account); }

    ENGINE_RECORD(Family, id, name, description, mark, joinType, joinFame, level, exp, members, notice)
};

/// Every family there is: `world.State<Families>()`.
struct Families {
    std::vector<Family> all;
    ENGINE_RECORD(Families, all)
};

/// Null for a player without a family.
Family* FamilyOf(World& world, const Account& account);
/// Refuses the request when there is no such family.
Family& FamilyById(World& world, uint64_t id);
/// The family's fame: that of all its members.
uint32_t FamilyFame(World& world, const Family& family);
void AddFamilyExp(World& world, Family& family, uint32_t exp);

/// Once in the life of a sandbox's data, the city's other families: more than a page of the ranking holds, of all
/// sizes, open and closed. They come when someone first looks for a family.
void MakeRivalFamilies(World& world);

/// What a family is called and what it says of itself, for a reader of `language` ("ko" or "en"). The city's own
/// families have both; a player's family keeps what its leader typed.
std::string FamilyName(const Family& family, std::string_view language);
std::string FamilyDescription(const Family& family, std::string_view language);

/// As the reply keys "family" and "family_member" carry them, for a reader of `language`.
Json FamilyView(World& world, const Family& family, std::string_view language);
Json FamilyMembersView(World& world, const Family& family);

} // namespace sandbox
