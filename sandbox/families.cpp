/*
 * Finds families in the world's state, raises their levels and turns them into the JSON that
 * clients are shown. A family stores its members by account number with their grade and donations;
 * fame, level and nickname are loaded from the accounts each time, so the views follow any change
 * there.
 */
#include "sandbox/families.h"

#include "engine/base/format.h"

namespace sandbox {

uint32_t Family::ExpForNextLevel() const
{
    constexpr uint32_t kExpPerLevel = 500;
    // The price grows with the current level: 500 from level 1 to 2, 1500 from level 3 to 4.
    return kExpPerLevel * level;
}

// Gives null for an account without a family. The result points into the world's state, so changes
// made through it change the family itself.
Family* FamilyOf(World& world, const Account& account)
{
    for (Family& family : world.State<Families>().all) {
        if (Find(family.members, account.idx))
            return &family;
    }
    return nullptr;
}

Family& FamilyById(World& world, uint64_t id)
{
    Family* family = Find(world.State<Families>().all, id);
    // Has to stand before the dereference, since Find gives null for an unknown number. Callers
    // get a reference and need no check of their own.
    Require(family, "That family no longer exists.");
    return *family;
}

uint32_t FamilyFame(World& world, const Family& family)
{
    uint32_t fame = 0;
    for (const FamilyMember& member : family.members)
        fame += world.Load(member.id).fame;
    return fame;
}

void AddFamilyExp(World& world, Family& family, uint32_t exp)
{
    family.exp += exp;
    // One gift can lift several levels. At level 1 with 400, adding 1200 makes 1600: 500 pays for
    // level 2, 1000 for level 3, and 100 is left. At the top level the points simply pile up.
    while (family.level < world.Constant("family_max_level") && family.exp >= family.ExpForNextLevel()) {
        // Subtracted before the level rises, because the price is worked out from the level being
        // left.
        family.exp -= family.ExpForNextLevel();
        ++family.level;
    }
}

Json FamilyView(World& world, const Family& family, std::string_view language)
{
    // Stays 0 when no member holds the leader's grade.
    uint64_t leader = 0;
    for (const FamilyMember& member : family.members) {
        if (member.grade == FamilyMember::kLeader)
            leader = member.id;
    }
    // A family at the limit counts as full. Joining is shown as available only with room left and
    // a public join type; the required fame is sent alongside but not weighed here.
    const bool hasRoom = family.members.size() < world.Constant("family_max_member_count");
    return JsonObject{{"family_idx", family.id},
                      {"family_name", FamilyName(family, language)},
                      {"family_desc", FamilyDescription(family, language)},
                      {"family_mark_master_id", family.mark},
                      {"family_tag", engine::Format("{0:D4}", family.id)},
                      {"family_fame", FamilyFame(world, family)},
                      {"family_member_count", family.members.size()},
                      {"family_owner_account_idx", leader},
                      {"family_join_type", family.joinType},
                      {"family_join_fame", family.joinFame},
                      {"family_join_available", int(hasRoom && family.joinType == Family::kPublic)},
                      {"family_level", family.level},
                      {"family_exp", family.exp},
                      {"family_max_exp", family.ExpForNextLevel()}};
}

Json FamilyMembersView(World& world, const Family& family)
{
    // Grade and donation come from the family's own record, the other member details from the
    // loaded account.
    return ListOf(family.members, [&](const FamilyMember& member) {
        const Account& account = world.Load(member.id);
        return JsonObject{{"family_idx", family.id},
                          {"account_idx", account.idx},
                          {"user_fame", account.fame},
                          {"user_level", account.level},
                          {"user_nickname", account.nickname},
                          {"family_member_grade", member.grade},
                          {"season_donation", member.seasonDonation}};
    });
}

} // namespace sandbox
