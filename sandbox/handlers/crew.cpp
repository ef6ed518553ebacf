// Characters, costumes, accessories, cars, skins, crew members, their collections and talents.

#include "sandbox/handler.h"
#include "sandbox/tutorial_step.h"

namespace sandbox {

namespace {

/// A shop row is sold only to players who have reached its league.
void RequireLeague(const Account& me, const Row& product)
{
    Require(me.highestLeague >= product.Number("UnlockLeague"), "That is not on sale in your league yet.");
}

/// Some purchases come with talent points; the reply says how many, so that the client can celebrate them.
void GrantTalentPoints(Call& call, const Row& product)
{
    const uint32_t points = product.Number("TalentPoint");
    if (points == 0)
        return;
    call.Grant({{RewardType::TalentPoint, 0, points}});
    call.reply["reward_talent_point"] = points;
}

/// Buys a shop row that grants one item, which the player must not own yet.
void BuyOnce(Call& call, const Row& product, std::string_view idColumn, RewardType type, bool owned)
{
    // Both refusals come before the charge, so a purchase that is turned down takes no money. The
    // caller works out owned, since each kind of item is kept in its own list; idColumn names the
    // shop row's column that holds the item's id.
    Require(!owned, "You already have that.");
    RequireLeague(call.Me(), product);
    call.Charge(product);
    call.reply["rewards"] = RewardsView(call.Grant({{type, product.Number(idColumn)}}));
    GrantTalentPoints(call, product);
}

const Row& CostumeOf(Call& call, uint32_t costume)
{
    return call.tables["costume"].Get(costume);
}

/// The level rows of a character or car: the level-up price and the player level it waits for are on the row of
/// the level it has.
const Row& LevelRow(Call& call, std::string_view table, std::string_view idColumn, uint32_t id, uint32_t level)
{
    return call.tables[table].Get({{idColumn, id}, {"Level", level}});
}

// Adds up one page only; what a talent holds on other pages does not count. A page with no entries
// gives 0. The sum is taken afresh on each call, so it follows changes made halfway through
// APPLY_TALENT.
uint32_t TalentPointsOnPage(const Account& me, uint32_t page)
{
    uint32_t points = 0;
    for (const Talent& talent : me.talents)
        points += talent.page == page ? talent.points : 0;
    return points;
}

/// One talent's new total on a page.
struct Applied {
    uint32_t talent_master_id = 0;
    uint32_t talent_point = 0;
    ENGINE_RECORD(Applied, talent_master_id, talent_point)
};

uint32_t RequirePage(uint32_t page)
{
    Require(page >= 1 && page <= 3, "There is no such talent page.");
    return page;
}

} // namespace

SANDBOX_HANDLER(BUY_CHARACTER)
{
    const Row& product = call.tables["shop_character"].Get(call.Number("shop_character_master_id"));
    BuyOnce(call, product, "CharacterID_TCharacter_CharacterID", RewardType::Character,
            Find(call.Me().characters, product.Number("CharacterID_TCharacter_CharacterID")));
}

SANDBOX_HANDLER(CHANGE_CHARACTER)
{
    call.Me().shooter = Owned(call.Me().characters, call.Number("character_master_id")).id;
}

SANDBOX_HANDLER(LEVEL_UP_CHARACTER)
{
    Character& character = Owned(call.Me().characters, call.Number("character_master_id"));
    Require(character.level < call.Constant("character_max_level"), "That character is at its highest level.");
    // Looked up with the level before the increase: a character at level 7 pays the LevelUpGold of
    // its level 7 row and then stands at 8.
    const Row& row = LevelRow(call, "character_client", "CharacterID", character.id, character.level);
    Require(call.Me().level >= row.Number("UnlockUserLevel"), "Your level is too low for that.");
    // The free step is asked for only after both level checks, so a refused request never gets as
    // far as taking it. A free step charges 0 gold and still raises the level.
    const bool free = TakeFreeStep(call.Me(), FreeStep::CharacterLevelUp, call.Number("is_tutorial"));
    call.Charge(Currency::Gold, free ? 0 : row.Number("LevelUpGold"));
    ++character.level;
}

SANDBOX_HANDLER(BUY_COSTUME)
{
    const Row& product = call.tables["shop_costume"].Get(call.Number("shop_costume_master_id"));
    const uint32_t costume = product.Number("ID_TCostume_ID");
    Require(Find(call.Me().characters, CostumeOf(call, costume).Number("CharacterID_TCharacter_CharacterID")),
            "You do not have that character.");
    BuyOnce(call, product, "ID_TCostume_ID", RewardType::Costume, Contains(call.Me().costumes, costume));
}

SANDBOX_HANDLER(CHANGE_COSTUME)
{
    // The client names the costume by its shop row, whose id is the costume's.
    const uint32_t costume = call.tables["shop_costume"].Get(call.Number("costume_master_id")).Number("ID_TCostume_ID");
    Require(Contains(call.Me().costumes, costume), "You do not have that costume.");
    // This row answers two questions: which character may wear the costume, and where. Category
    // Head replaces the character's head, while every other category replaces the body; the other
    // part stays as it was.
    const Row& row = CostumeOf(call, costume);
    Character& character = Owned(call.Me().characters, call.Number("character_master_id"));
    Require(row.Number("CharacterID_TCharacter_CharacterID") == character.id, "That costume is not for them.");
    (row.Text("Category") == "Head" ? character.head : character.body) = costume;
}

SANDBOX_HANDLER(BUY_CAR)
{
    const Row& product = call.tables["shop_car"].Get(call.Number("shop_car_master_id"));
    BuyOnce(call, product, "CarID_TCar_CarID", RewardType::Car,
            Find(call.Me().cars, product.Number("CarID_TCar_CarID")));
}

SANDBOX_HANDLER(BUY_CAR_SKIN)
{
    const Row& product = call.tables["shop_car_skin"].Get(call.Number("shop_car_skin_master_id"));
    Require(Find(call.Me().cars, product.Number("CarID_TCar_CarID")), "You do not have that car.");
    BuyOnce(call, product, "CarSkinID_TCarSkin_ID", RewardType::CarSkin,
            Contains(call.Me().skins, product.Number("CarSkinID_TCarSkin_ID")));
}

// Sets the skin and selects the car in one request, so changing only the skin of another car also
// makes that car the current one. The skin is stored on the car, which is why each car keeps its
// own when the player switches.
SANDBOX_HANDLER(CHANGE_CAR)
{
    Car& car = Owned(call.Me().cars, call.Number("car_master_id"));
    const uint32_t skin = call.Number("car_skin_master_id");
    Require(Contains(call.Me().skins, skin), "You do not have that skin.");
    Require(call.tables["car_skin"].Get(skin).Number("CarID_TCar_CarID") == car.id, "That skin is for another car.");
    car.skin = skin;
    call.Me().car = car.id;
}

SANDBOX_HANDLER(LEVEL_UP_CAR)
{
    Car& car = Owned(call.Me().cars, call.Number("car_master_id"));
    Require(car.level < call.Constant("car_max_level"), "That car is at its highest level.");
    const Row& row = LevelRow(call, "car_client", "CarID", car.id, car.level);
    Require(call.Me().level >= row.Number("UnlockUserLevel"), "Your level is too low for that.");
    call.Charge(Currency::Gold, row.Number("LevelUpGold"));
    ++car.level;
}

SANDBOX_HANDLER(LEVEL_UP_ACC)
{
    Collectable& accessory = Owned(call.Me().accessories, call.Number("acc_master_id"));
    LevelUp(call, accessory, NextAccessoryLevel(call.tables, accessory), Currency::Gold,
            "That accessory is at its highest level.");
}

SANDBOX_HANDLER(EQUIP_ACC)
{
    const uint32_t id = Owned(call.Me().accessories, call.Number("acc_master_id")).id;
    Character& character = Owned(call.Me().characters, call.Number("character_master_id"));
    Require(call.tables["acc"].Get({{"ID", id}}).Number("CharacterID_TCharacter_CharacterID") == character.id,
            "That accessory is for another character.");
    const uint32_t slot = call.Number("acc_slot_number");
    // Slots count from 1 in requests and from 0 in the array. This bound has to come before slot
    // is used as an index: 0 would wrap round in slot - 1, and too high a number would write past
    // the end.
    Require(slot >= 1 && slot <= character.accessories.size(), "There is no such slot.");
    // The character's row holds a column for each slot: slot 2 compares the character's level with
    // Unlock_Slot2. A character with no row has every slot locked.
    const Row* unlock = call.tables["acc_slot"].Find({{"CharacterID_TCharacter_CharacterID", character.id}});
    Require(unlock && character.level >= unlock->Number("Unlock_Slot" + std::to_string(slot)), "That slot is locked.");
    // An accessory is worn once: moving it to another slot empties the one it was in.
    for (uint32_t& worn : character.accessories)
        worn = worn == id ? 0 : worn;
    // Must follow the loop, which would otherwise clear the slot just filled. Whatever was worn in
    // this slot is overwritten and so taken off.
    character.accessories[slot - 1] = id;
}

SANDBOX_HANDLER(UNEQUIP_ACC)
{
    Character& character = Owned(call.Me().characters, call.Number("character_master_id"));
    const uint32_t slot = call.Number("acc_slot_number");
    Require(slot >= 1 && slot <= character.accessories.size() && character.accessories[slot - 1] != 0,
            "Nothing is worn there.");
    character.accessories[slot - 1] = 0;
}

SANDBOX_HANDLER(LEVEL_UP_MEMBER)
{
    Collectable& member = Owned(call.Me().members, call.Number("member_master_id"));
    LevelUp(call, member, NextMemberLevel(call.tables, member), Currency::DirtyMoney,
            "That member is at the highest level.");
}

SANDBOX_HANDLER(COMPLETE_MEMBER_COLLECTION)
{
    const uint32_t id = call.Number("member_collection_master_id");
    const Row& collection = call.tables["member_collection"].Get({{"CollectionID", id}});
    Account& me = call.Me();
    // Member ids and levels sit in five numbered column pairs, MemberID1 with MemberLevel1 and so
    // on. An id of 0 is an unused place and counts as met. Members are only checked here, not used
    // up.
    for (int i = 1; i <= 5; ++i) {
        const uint32_t member = collection.Number("MemberID" + std::to_string(i));
        const uint32_t level = collection.Number("MemberLevel" + std::to_string(i));
        const Collectable* held = member ? Find(me.members, member) : nullptr;
        Require(member == 0 || (held && held->level >= level), "The collection is not complete yet.");
    }
    // A collection is climbed level by level: the one before must be there, and it gives way to this one.
    const uint32_t group = collection.Number("Group");
    const uint32_t level = collection.Number("Level");
    const auto inGroup = [&](uint32_t owned) {
        return call.tables["member_collection"].Get({{"CollectionID", owned}}).Number("Group") == group;
    };
    // A higher level takes the place of the lower one below, which leaves one entry for a group,
    // so the first match is the one to compare with.
    const auto before = std::ranges::find_if(me.collections, inGroup);
    const uint32_t levelBefore =
        before == me.collections.end()
            ? 0
            : call.tables["member_collection"].Get({{"CollectionID", *before}}).Number("Level");
    // With nothing held in the group the level before is 0, so only level 1 passes. With level 2
    // held only 3 passes, and asking for 2 again is refused.
    Require(level == levelBefore + 1, "That is not the next level of the collection.");
    if (before != me.collections.end())
        *before = id;
    else
        me.collections.push_back(id);
}

SANDBOX_HANDLER(RESET_TALENT)
{
    const uint32_t page = RequirePage(call.Number("talent_page"));
    // Dropping the entries is the whole refund: spent points are summed from the entries when
    // needed, so talentPoints needs no change. Other pages are untouched.
    std::erase_if(call.Me().talents, [page](const Talent& talent) { return talent.page == page; });
}

SANDBOX_HANDLER(APPLY_TALENT)
{
    const uint32_t page = RequirePage(call.Number("talent_page"));
    Account& me = call.Me();
    // Entries take effect in the order sent, each seeing the ones before it. A talent that needs 5
    // points on the page can follow, in the same request, the entry that brings the page to 5.
    for (const Applied& applied : call.Get<std::vector<Applied>>("apply_talent")) {
        const Row& row = call.tables["talent"].Get(applied.talent_master_id);
        Require(applied.talent_point <= row.Number("MaxPoint"), "That talent cannot take so many points.");
        const auto talent = std::ranges::find_if(
            me.talents, [&](const Talent& each) { return each.page == page && each.id == applied.talent_master_id; });
        Require(TalentPointsOnPage(me, page) >= row.Number("NeedPoint"), "That talent is still locked.");
        // Points are totals, so repeating the present total is accepted and changes nothing, while
        // 2 after 3 is refused. Lowering goes through RESET_TALENT, which empties the page.
        Require(talent == me.talents.end() || applied.talent_point >= talent->points, "Points cannot be taken back.");
        if (talent == me.talents.end())
            me.talents.push_back({.id = applied.talent_master_id, .page = page, .points = applied.talent_point});
        else
            talent->points = applied.talent_point;
    }
    // Counted for this page alone: a player with 10 points may have 10 on page 1 and 10 on page 2.
    // It is tested after the loop because only then is the page's new total known.
    Require(TalentPointsOnPage(me, page) <= me.talentPoints, "You do not have that many talent points.");
}

SANDBOX_HANDLER(SELECT_TALENT_PAGE)
{
    call.Me().talentPage = RequirePage(call.Number("talent_page"));
}

} // namespace sandbox
