/*
 * Turns an account into the JSON that the client keeps about its player, one part per reply key. A
 * single table pairs each key with a function that builds its part; Profile runs them all in
 * order, ProfilePart runs one, and RegisterProfilePart adds to the table or replaces an entry.
 * Parts are built afresh from the account and the content tables on each call, so nothing here
 * needs refreshing after a change. Building is not purely reading, though: the mailbox part also
 * deletes expired mail from the account.
 */
#include "sandbox/profile.h"

#include "sandbox/families.h"
#include "sandbox/levels.h"
#include "sandbox/rewards.h"
#include "sandbox/stats.h"

namespace sandbox {

namespace {

/// Lists the items as records that begin with their owner's index.
Json OwnedList(const Account& account, const auto& items, auto view)
{
    // `view` returns only the item's own members; the owner's index is put in here. Views that
    // already carry the index, such as GunView, go through ListOf directly instead.
    return ListOf(items, [&](const auto& item) {
        JsonObject record{{"account_idx", account.idx}};
        for (const auto& member : view(item))
            record.insert(member);
        return record;
    });
}

/// Adds the members `prefix`1, `prefix`2 and so on.
void AddNumbered(JsonObject& record, const std::string& prefix, const std::vector<uint32_t>& values)
{
    // Values {7, 9} under the prefix "acc_master_id" become acc_master_id1 = 7 and acc_master_id2
    // = 9. Keys count from 1, and an empty list adds none.
    for (size_t i = 0; i < values.size(); ++i)
        record[prefix + std::to_string(i + 1)] = values[i];
}

JsonObject Joined(JsonObject record, const JsonObject& more)
{
    // `record` is taken by value, so a caller that is done with its object can move it in.
    record.insert(more.begin(), more.end());
    return record;
}

uint32_t SkillTier(const Tables& tables, const Gun& gun)
{
    // A gun may have no row in gun_tier; it then stays at tier 1, as `reached` checks the pointer
    // before reading a column.
    const Row* tiers = tables["gun_tier"].Find({{"GunID", gun.id}});
    const auto reached = [&](const char* column) { return uint32_t(tiers && gun.level >= tiers->Number(column)); };
    // Each threshold reached adds one. With unlock levels of 4 and 8, a gun at level 5 gets 1 + 1
    // + 0 = 2, and one at level 8 gets 3. This counts on tier 3 not unlocking before tier 2.
    return 1 + reached("UnlockLevel_Tier2") + reached("UnlockLevel_Tier3");
}

// The player's own figures. Most are copied from the account, but the experience needed is looked
// up for the present level. The equipped guns are told apart by position: the first two go under
// the player's gun keys and the third under the driver's, so their order in the account matters.
Json User(World& world, Account& account)
{
    return JsonObject{
        {"account_idx", account.idx},
        {"user_level", account.level},
        {"user_exp", account.exp},
        {"user_max_exp", world.tables["user_level_exp"].Get({{"Level", account.level}}).Number("NeedExp")},
        {"user_gold", account.gold},
        {"user_gem", account.gems},
        {"user_dm", account.dirtyMoney},
        {"family_point", account.familyPoints},
        {"user_talent_point", account.talentPoints},
        {"user_talent_page", account.talentPage},
        {"user_win", account.wins},
        {"user_lose", account.losses},
        {"user_win_streak", account.winStreak},
        {"user_lose_streak", account.lossStreak},
        {"user_highest_fame", account.highestFame},
        {"user_highest_league_master_id", account.highestLeague},
        {"character_master_id", account.shooter},
        {"driver_master_id", account.driver},
        {"car_master_id", account.car},
        {"gun_master_id1", account.equippedGuns.at(0)},
        {"gun_master_id2", account.equippedGuns.at(1)},
        {"driver_gun_master_id", account.equippedGuns.at(2)},
        {"agit_master_id", account.hideout},
        {"user_job_level", account.jobLevel},
        {"user_job_exp", account.jobExp},
        {"user_job_max_exp", ExpForNextJobLevel(account)},
        {"bingo_start_datetime", account.bingoStart.ToString()},
        {"family_donation_request_datetime", account.lastDonationRequest.ToString()},
        {"user_last_login_datetime", account.lastLogin.ToString()}};
}

Json AccountRecord(World&, Account& account)
{
    return JsonObject{
        {"account_idx", account.idx}, {"user_nickname", account.nickname}, {"push_alarm", account.pushAlarm}};
}

Json Guns(World& world, Account& account)
{
    // GunView puts the owner's index in by itself, so OwnedList is not needed.
    return ListOf(account.guns, [&](const Gun& gun) { return GunView(world, account, gun); });
}

Json AddOns(World& world, Account& account)
{
    return OwnedList(account, account.addOns, [&](const Collectable& addOn) {
        const NextLevel next = NextAddOnLevel(world.tables, addOn);
        // Whether an add-on is in use is not stored with it but found by searching all guns, so
        // fitting or removing one on a gun changes this part as well as "gun".
        const auto carriesIt = [&](const Gun& gun) { return Contains(gun.addOns, addOn.id); };
        // The "max_count" is the number of cards that the next level takes, not a limit on how
        // many can be held.
        return JsonObject{{"gun_addon_master_id", addOn.id},
                          {"gun_addon_level", addOn.level},
                          {"gun_addon_max_level", next.maxLevel},
                          {"gun_addon_count", addOn.cards},
                          {"gun_addon_max_count", next.cards},
                          {"gun_addon_status", int(std::ranges::any_of(account.guns, carriesIt))}};
    });
}

Json Tickets(World&, Account& account)
{
    // Tickets and friendship are two views of the same company records, sent under separate keys.
    return OwnedList(account, account.companies, [](const Company& company) {
        return JsonObject{{"gun_company_master_id", company.id}, {"gun_company_ticket_count", company.tickets}};
    });
}

Json Friendships(World& world, Account& account)
{
    return OwnedList(account, account.companies, [&](const Company& company) {
        // The points needed stand in the row of the level above the present one. At the highest
        // level there is no such row, so Find is used here and its result checked.
        const Row* next = world.tables["gun_company_friendship"].Find(
            {{"GunCompanyID_TGunCompany_ID", company.id}, {"FriendshipLevel", company.level + 1}});
        // Without a next level the goal equals the points held, so a company at its highest level
        // with 120 points is sent as 120 of 120.
        return JsonObject{
            {"gun_company_master_id", company.id},
            {"gun_company_friendship", company.points},
            {"gun_company_friendship_level", company.level},
            {"gun_company_friendship_point", company.points},
            {"gun_company_friendship_max_point", next ? next->Number("NeedFriendshipPoint") : company.points}};
    });
}

Json Characters(World& world, Account& account)
{
    return ListOf(account.characters, [&](const Character& each) { return CharacterView(world, account, each); });
}

Json Accessories(World& world, Account& account)
{
    return OwnedList(account, account.accessories, [&](const Collectable& accessory) {
        const Row& row = world.tables["acc"].Get(accessory.id);
        const NextLevel next = NextAccessoryLevel(world.tables, accessory);
        // As with add-ons, being worn is worked out from the characters, and the status is 1 as
        // soon as one of them wears it.
        const auto wearsIt = [&](const Character& each) { return Contains(each.accessories, accessory.id); };
        return JsonObject{{"acc_master_id", accessory.id},
                          {"acc_level", accessory.level},
                          {"acc_max_level", next.maxLevel},
                          {"acc_count", accessory.cards},
                          {"acc_max_count", next.cards},
                          {"acc_character_master_id", row.Number("CharacterID_TCharacter_CharacterID")},
                          {"acc_rarity_master_id", row.Number("Rarity_TAccRarity_ID")},
                          {"acc_status", int(std::ranges::any_of(account.characters, wearsIt))}};
    });
}

Json Costumes(World& world, Account& account)
{
    // Costumes are kept as bare ids; whom they fit and where they are worn comes from the table.
    // "Head" becomes category 1 and any other text 2.
    return OwnedList(account, account.costumes, [&](uint32_t id) {
        const Row& row = world.tables["costume"].Get(id);
        return JsonObject{{"costume_master_id", id},
                          {"character_master_id", row.Number("CharacterID_TCharacter_CharacterID")},
                          {"costume_category", row.Text("Category") == "Head" ? 1 : 2}};
    });
}

Json Cars(World& world, Account& account)
{
    return ListOf(account.cars, [&](const Car& car) { return CarView(world, account, car); });
}

Json Skins(World& world, Account& account)
{
    // The account keeps only the skin's id, so the car that it belongs to is read from the table.
    return OwnedList(account, account.skins, [&](uint32_t id) {
        return JsonObject{{"car_skin_master_id", id},
                          {"car_master_id", world.tables["car_skin"].Get(id).Number("CarID_TCar_CarID")}};
    });
}

Json Members(World& world, Account& account)
{
    // These are the values of member_status. A member is on a job exactly while its id stands in
    // account.membersOnJobs, so no separate status has to be kept in step.
    constexpr uint32_t kIdle = 1; // free for a job
    constexpr uint32_t kOnAJob = 2;
    return OwnedList(account, account.members, [&](const Collectable& member) {
        const Row& row = world.tables["member"].Get(member.id);
        // Cards and dirty money for the next level come from the same NextLevel that LevelUp is
        // given, while the hourly gold is that of the present level.
        const NextLevel next = NextMemberLevel(world.tables, member);
        return JsonObject{{"member_master_id", member.id},
                          {"member_level", member.level},
                          {"member_count", member.cards},
                          {"member_status", Contains(account.membersOnJobs, member.id) ? kOnAJob : kIdle},
                          {"member_grade", row.Text("Grade")},
                          {"member_max_count", next.cards},
                          {"member_need_dm", next.price},
                          {"member_bingo_card_master_id1", row.Number("Card1_TBingoCard_ID")},
                          {"member_bingo_card_master_id2", row.Number("Card2_TBingoCard_ID")},
                          {"member_bingo_card_master_id3", row.Number("Card3_TBingoCard_ID")},
                          {"member_job_reward_gold_per_hour", MemberGoldPerHour(world.tables, member)}};
    });
}

Json Collections(World& world, Account& account)
{
    return OwnedList(account, account.collections, [&](uint32_t id) {
        // Found by the CollectionID column, unlike the tables whose rows are fetched by a bare id.
        const Row& row = world.tables["member_collection"].Get({{"CollectionID", id}});
        return JsonObject{{"collection_master_id", id},
                          {"collection_group", row.Number("Group")},
                          {"collection_level", row.Number("Level")}};
    });
}

Json Talents(World& world, Account& account)
{
    // Each record pairs the points spent on a talent with its page, next to the limits that the
    // table sets.
    return OwnedList(account, account.talents, [&](const Talent& talent) {
        const Row& row = world.tables["talent"].Get(talent.id);
        return JsonObject{{"talent_page", talent.page},
                          {"talent_master_id", talent.id},
                          {"talent_point", talent.points},
                          {"talent_row", row.Number("Order")},
                          {"need_point", row.Number("NeedPoint")},
                          {"talent_max_point", row.Number("MaxPoint")}};
    });
}

Json Hideouts(World& world, Account& account)
{
    // Hideouts owned are not stored but follow from the highest league ever reached. One with
    // UnlockLeague 3 opens at league 3 and stays open if the player later drops to league 2.
    std::vector<uint32_t> unlocked;
    for (const Row& row : world.tables["agit"].Rows()) {
        if (row.Number("UnlockLeague") <= account.highestLeague)
            unlocked.push_back(row.Number("ID"));
    }
    return OwnedList(account, unlocked, [](uint32_t id) { return JsonObject{{"agit_master_id", id}}; });
}

Json League(World&, Account& account)
{
    // Season, group and rank are fixed at 1. The number of games played is not kept either but
    // added up: 12 wins and 8 losses make 20.
    JsonObject league{{"season", 1},
                      {"account_idx", account.idx},
                      {"user_fame", account.fame},
                      {"league_group_idx", 1},
                      {"play_count", account.wins + account.losses},
                      {"user_level", account.level},
                      {"user_nickname", account.nickname},
                      {"league_master_id", account.league},
                      {"league_group_rank", 1}};
    // Gives three keys, ending in 1, 2 and 3, each with the value 1.
    AddNumbered(league, "league_group_name_master_id", {1, 1, 1});
    return league;
}

Json PvpBoxes(World& world, Account& account)
{
    return OwnedList(account, account.pvpBoxes, [&](const PvpBox& box) {
        // The box's id serves as both its index and its order, so boxes with lower ids sort first
        // whatever slot they are in. The grade belongs to the kind of box and is found through
        // masterId.
        return JsonObject{{"league_pvp_box_idx", box.id},
                          {"league_pvp_box_slot", box.slot},
                          {"league_pvp_box_order", box.id},
                          {"league_pvp_box_grade", world.tables["league_pvp_box"].Get(box.masterId).Number("Grade")},
                          {"league_pvp_box_master_id", box.masterId},
                          {"league_pvp_box_status", int(box.started)},
                          {"league_pvp_box_openable_datetime", box.opensAt.ToString()}};
    });
}

Json OwnFamily(World& world, Account& account)
{
    const Family* family = FamilyOf(world, account);
    // A player without a family gets an empty value under this key rather than a missing key;
    // OwnFamilyMembers does the same, so the two agree.
    return family ? FamilyView(world, *family, account.language) : Json();
}

Json OwnFamilyMembers(World& world, Account& account)
{
    const Family* family = FamilyOf(world, account);
    return family ? FamilyMembersView(world, *family) : Json();
}

Json Mailbox(World& world, Account& account)
{
    // A mail past its deadline can no longer be taken, and goes, as the mark of waiting mail with it.
    std::erase_if(account.mail, [&](const Mail& mail) { return mail.expires < world.now; });
    // Comes after the clearing above, so the list holds only mail that can still be taken; mail
    // that expires at this very moment is kept. The subject and comment are picked for the
    // player's language, and sender_idx carries the mail's category.
    return OwnedList(account, account.mail, [&account](const Mail& mail) {
        return JsonObject{{"mailbox_idx", mail.id},
                          {"sender_idx", mail.category},
                          {"mailbox_subject", InPlayersLanguage(account, mail.subject)},
                          {"mailbox_comment", InPlayersLanguage(account, mail.comment)},
                          {"mailbox_receive_limit_datetime", mail.expires.ToString()},
                          {"mailbox_type1", mail.rewardType},
                          {"mailbox_type2", mail.rewardId},
                          {"mailbox_amount", mail.rewardAmount}};
    });
}

Json Tutorials(World&, Account& account)
{
    // A tutorial that the account has no entry for gets no record at all, not one with a status of
    // zero.
    return OwnedList(account, account.tutorials, [](const Tutorial& tutorial) {
        return JsonObject{{"tutorial_master_id", tutorial.id}, {"tutorial_status", tutorial.status}};
    });
}

using Part = std::pair<std::string_view, ProfilePartView>;

/// In the order in which they are sent: the client looks the chosen guns up as soon as "gun" arrives.
std::vector<Part>& Parts()
{
    // A static inside the function is built on first use. SANDBOX_PROFILE_PART registers from
    // other source files before main starts, in no set order between them, so a table at namespace
    // scope might not exist yet.
    static std::vector<Part> parts = {
        {"user", User},
        {"account", AccountRecord},
        {"gun", Guns},
        {"gun_addon", AddOns},
        {"gun_company_ticket", Tickets},
        {"gun_company_friendship", Friendships},
        {"character", Characters},
        {"acc", Accessories},
        {"costume", Costumes},
        {"car", Cars},
        {"car_skin", Skins},
        {"member", Members},
        {"member_collection", Collections},
        {"talent", Talents},
        {"agit", Hideouts},
        {"league", League},
        {"league_pvp_box", PvpBoxes},
        {"family", OwnFamily},
        {"family_member", OwnFamilyMembers},
        {"mailbox", Mailbox},
        {"tutorial", Tutorials},
    };
    return parts;
}

} // namespace

// Runs before main for each use of SANDBOX_PROFILE_PART. The table keeps a view of `key`, not a
// copy, so the text must live as long as the program, as the macro's literal does. It must not be
// called while Profile walks the table, since adding may move the entries.
bool RegisterProfilePart(const char* key, ProfilePartView view)
{
    // Compares the text of the keys, not their addresses, as the stored side is a string_view.
    const auto builtIn = std::ranges::find(Parts(), key, &Part::first);
    if (builtIn == Parts().end())
        Parts().emplace_back(key, view);
    else
        builtIn->second = view;
    // The result carries no news; it gives the macro's static variable something to be initialised
    // with.
    return true;
}

JsonObject Profile(World& world, Account& account)
{
    JsonObject profile;
    // Views run one after another on the same account, so what one of them changes is seen by
    // those after it.
    for (const auto& [key, view] : Parts())
        profile[key] = view(world, account);
    return profile;
}

Json ProfilePart(World& world, Account& account, std::string_view key)
{
    const auto part = std::ranges::find(Parts(), key, &Part::first);
    // Must come before the dereference below, as an unknown key leaves `part` at the end of the
    // table. Keys added by SANDBOX_PROFILE_PART are found just like the built-in ones.
    Require(part != Parts().end(), "The profile has no part " + std::string(key));
    return part->second(world, account);
}

Json GunView(World& world, const Account& account, const Gun& gun)
{
    const Row& row = world.tables["gun_client"].Get({{"GunID", gun.id}});
    // gun_count is the cards held and gun_max_count the cards that the next level takes, so the
    // client can show one against the other.
    JsonObject view{{"account_idx", account.idx},
                    {"gun_master_id", gun.id},
                    {"gun_level", gun.level},
                    {"gun_count", gun.cards},
                    {"gun_max_count", NextGunLevel(world.tables, gun).cards},
                    {"gun_tier", SkillTier(world.tables, gun)},
                    {"gun_name", row.Text("Name")},
                    {"gun_category", row.Text("Category")},
                    {"gun_company_master_id", row.Number("Company_TGunCompany_ID")},
                    {"gun_rarity_master_id", row.Number("Rarity_TGunRarity_ID")}};
    AddNumbered(view, "gun_addon_master_id", gun.addOns);
    // The fighting figures come from GunStats and are merged into the same flat record, not nested
    // under a key of their own.
    return Joined(std::move(view), GunStats(world, account, gun));
}

Json CharacterView(World& world, const Account& account, const Character& character)
{
    // The table has a row for each character and level, so the type and skills sent are those of
    // the present level.
    const Row& row = world.tables["character_client"].Get({{"CharacterID", character.id}, {"Level", character.level}});
    JsonObject view{{"account_idx", account.idx},
                    {"character_master_id", character.id},
                    {"head_costume_master_id", character.head},
                    {"body_costume_master_id", character.body},
                    {"character_level", character.level},
                    {"character_type", row.Text("Type")}};
    AddNumbered(view, "acc_master_id", character.accessories);
    // Declared as a string, not a literal's pointer, so that `+` can join it to the names:
    // SkillID3 is sent as character_skillId3.
    for (const std::string n : {"1", "2", "3", "4", "5"})
        view["character_skillId" + n] = row.Number("SkillID" + n);
    return Joined(std::move(view), CharacterStats(world, account, character));
}

Json CarView(World& world, const Account& account, const Car& car)
{
    // The same shape as the other two views: the owner's index and the stored fields first, then
    // the figures from CarStats.
    return Joined({{"account_idx", account.idx},
                   {"car_master_id", car.id},
                   {"car_skin_master_id", car.skin},
                   {"car_level", car.level}},
                  CarStats(world, account, car));
}

} // namespace sandbox
