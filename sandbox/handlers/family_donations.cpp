// Spare guns and add-ons given to the family for family points, up to a cap a day.

#include "engine/base/format.h"
#include "sandbox/family_chat.h"
#include "sandbox/handler.h"

namespace sandbox {

namespace {

constexpr uint32_t kRequestGift = 2;
/// The family points that donations may earn a player in a day.
constexpr uint32_t kDailyPointCap = 300;
// Indexed by grade, and the names become part of the constants' names, so the order matters.
// Grades start at 1; Worth turns 0 away before it reads the array.
constexpr std::array kGrades{"", "common", "rare", "epic"};

// `earned` counts only for `day`. An old record is not cleared at midnight: EarnedToday reads it
// as 0, and the next donation overwrites it.
struct PointsToday {
    DateTime day{};
    uint32_t earned = 0;
    ENGINE_RECORD(PointsToday, day, earned)
};

uint32_t EarnedToday(const World& world, Account& account)
{
    const PointsToday& today = account.State<PointsToday>();
    return today.day == world.now.Date() ? today.earned : 0;
}

/// What one copy of that grade earns, as "family_point_rare_gun" or "family_exp_epic_gun_addon" say; 0 beyond epic.
uint32_t Worth(const World& world, const char* what, uint32_t grade, const char* kind)
{
    if (grade == 0 || grade >= kGrades.size())
        return 0;
    return world.Constant(engine::Format("family_{0}_{1}_{2}", what, kGrades[grade], kind));
}

// The handlers add one for each entry whose copies GiveAway has taken, and Donate turns the list
// into points and experience.
struct Gift {
    uint32_t grade = 0;
    uint32_t count = 0;
};

/// Takes the copies, pays the points and the family's experience, and tells the client both.
void Donate(Call& call, const std::vector<Gift>& gifts, const char* kind)
{
    Account& me = call.Me();
    Family* family = FamilyOf(call, me);
    Require(family, "You are not in a family.");
    uint32_t points = 0;
    uint32_t exp = 0;
    for (const Gift& gift : gifts) {
        // Each entry is priced by its own grade: 3 copies worth 5 points and 2 worth 10 come to
        // 35.
        points = Plus(points, Times(gift.count, Worth(call, "point", gift.grade, kind)));
        exp = Plus(exp, Times(gift.count, Worth(call, "exp", gift.grade, kind)));
    }
    // Refuses an empty list, and also a list in which no grade earns any points.
    Require(points > 0, "Choose something to give.");
    const uint32_t earned = EarnedToday(call, me);
    // A donation counts whole or not at all: with 280 earned, 20 more points are accepted and 21
    // are refused. The sum is made in 64 bits so that a huge amount cannot wrap round to below the
    // cap.
    Require(uint64_t(earned) + points <= kDailyPointCap, "That is more than the family takes today.");

    // The day is written along with the sum, so yesterday's record is replaced and not added to.
    me.State<PointsToday>() = {.day = call.now.Date(), .earned = earned + points};
    me.familyPoints += points;
    AddFamilyExp(call, *family, exp);
    call.reply["reward_family_point"] = points;
    call.reply["reward_family_exp"] = exp;
}

/// Leaves the player at least one copy.
void GiveAway(uint32_t& cards, uint32_t count)
{
    Require(count > 0, "Give at least one copy.");
    // This also keeps the subtraction from wrapping. Because `cards` is the stored number, a gun
    // listed twice is tested against what the first entry left: of 5 cards, 3 can go, but then not
    // 2 more.
    Require(cards > count, "You must keep one copy of everything you give.");
    cards -= count;
}

struct DonatedGun {
    uint32_t gun_master_id = 0;
    uint32_t count = 0;
    ENGINE_RECORD(DonatedGun, gun_master_id, count)
};

struct DonatedAddOn {
    uint32_t gun_addon_master_id = 0;
    uint32_t count = 0;
    ENGINE_RECORD(DonatedAddOn, gun_addon_master_id, count)
};

} // namespace

SANDBOX_PROFILE_PART(daily_fp)
{
    return EarnedToday(world, account);
}

SANDBOX_PROFILE_PART(daily_max_fp)
{
    return kDailyPointCap;
}

/// Today's gifts to requests, by the grade of the gun.
SANDBOX_PROFILE_PART(family_donation)
{
    const DailyGunGifts& gifts = account.State<DailyGunGifts>();
    boost::json::array records;
    // Yesterday's counts may still be stored, so a record of another day gives an empty list.
    if (gifts.day != world.now.Date())
        return records;
    // Both grades are listed even when nothing was given, and the grade doubles as the record's
    // index.
    for (const auto& [grade, count] : {std::pair{1u, gifts.common}, std::pair{2u, gifts.rare}}) {
        records.push_back(JsonObject{{"family_donation_idx", grade},
                                     {"family_chat_idx", 0},
                                     {"account_idx", account.idx},
                                     {"family_donation_type", kRequestGift},
                                     {"family_donation_count", count},
                                     {"family_donation_datetime", gifts.day.ToString()},
                                     {"gun_rarity", grade}});
    }
    return records;
}

SANDBOX_HANDLER(DONATE_GUN_TO_FAMILY)
{
    std::vector<Gift> gifts;
    for (const DonatedGun& donated : call.Get<std::vector<DonatedGun>>("donate_guns")) {
        const uint32_t grade =
            call.tables["gun_client"].Get({{"GunID", donated.gun_master_id}}).Number("Rarity_TGunRarity_ID");
        // Tested for each entry before its copies are taken; the highest grade allowed comes from
        // the constants.
        Require(grade <= call.Constant("family_donatable_gun_grade"), "Guns of that grade cannot be given.");
        GiveAway(Owned(call.Me().guns, donated.gun_master_id).cards, donated.count);
        gifts.push_back({grade, donated.count});
    }
    Donate(call, gifts, "gun");
}

SANDBOX_HANDLER(DONATE_GUN_ADDON_TO_FAMILY)
{
    std::vector<Gift> gifts;
    for (const DonatedAddOn& donated : call.Get<std::vector<DonatedAddOn>>("donate_gun_addons")) {
        // The table is keyed by add-on and level; the grade is read from the level 1 row, whatever
        // level the player's add-on has.
        const uint32_t grade = call.tables["gunaddon"]
                                   .Get({{"ID", donated.gun_addon_master_id}, {"Level", 1}})
                                   .Number("Rarity_TGunAddonRarity_ID");
        Require(grade <= call.Constant("family_donatable_gun_addon_grade"), "Add-ons of that grade cannot be given.");
        GiveAway(Owned(call.Me().addOns, donated.gun_addon_master_id).cards, donated.count);
        gifts.push_back({grade, donated.count});
    }
    // The kind selects the add-ons' own rates, but the points go into the same PointsToday as
    // those for guns, so both share the daily cap.
    Donate(call, gifts, "gun_addon");
}

SANDBOX_HANDLER(GET_DAILY_FP_INFO)
{
    // These names must match the profile parts defined above.
    call.Include("daily_fp");
    call.Include("daily_max_fp");
}

} // namespace sandbox
