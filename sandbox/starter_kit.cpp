#include "sandbox/levels.h"
#include "sandbox/rewards.h"

#include <algorithm>

namespace sandbox {

namespace {

constexpr uint32_t kFirstLevel = 1;
constexpr uint32_t kFirstLeague = 1;
constexpr uint32_t kCommon = 1;
/// Enough for the first upgrades of a common gun or a gunner, which are what a new player meets first.
constexpr uint32_t kStartGold = 1'000;
constexpr uint32_t kStartGems = 50;
/// A gunner for the car's roof, and one at the wheel.
constexpr size_t kStartCharacters = 2;
/// As many as a job takes, for the jobs' tutorial.
constexpr size_t kStartMembers = 3;
constexpr uint32_t kNoticeMail = 1;
/// Common guns of the player's choice, by mail.
constexpr uint32_t kStartWildCards = 5;

/// The first `count` ids of a table. The rest are left for the player to win or to buy.
std::vector<uint32_t> FirstIds(const Table& table, std::string_view column, size_t count)
{
    std::vector<uint32_t> ids = table.Distinct(column);
    ids.resize(std::min(count, ids.size()));
    return ids;
}

/// The guns of the first league's common kind, one of each, in the three places. The first has the cards for its next
/// level, which the armory's tutorial upgrades; the others' are won in the first boxes.
void GiveGuns(World& world, Account& account)
{
    std::vector<uint32_t> firstGuns;
    for (const Row* gun : world.tables["gun_client"].Where({{"Level", 1}})) {
        if (gun->Number("UnlockLeague") == kFirstLeague && gun->Number("Rarity_TGunRarity_ID") == kCommon)
            firstGuns.push_back(gun->Number("GunID"));
    }
    firstGuns.resize(std::min(firstGuns.size(), account.equippedGuns.size()));
    // Each with the card that made it the player's, so that the first cards won of it are not taken for new ones.
    for (const uint32_t gun : firstGuns)
        Obtain(account.guns, gun).cards = 1;
    if (!firstGuns.empty())
        account.guns.front().cards = NextGunLevel(world.tables, account.guns.front()).cards;
    firstGuns.resize(account.equippedGuns.size());
    account.equippedGuns = firstGuns;

    // Every maker's friendship starts at its first level, where the tables start it.
    for (const uint32_t company : world.tables["gun_company_friendship"].Distinct("GunCompanyID_TGunCompany_ID"))
        Obtain(account.companies, company).level = 1;
}

void GiveCrew(World& world, Account& account)
{
    const Tables& tables = world.tables;
    for (const uint32_t id : FirstIds(tables["character_client"], "CharacterID", kStartCharacters))
        Grant(world, account, {{RewardType::Character, id}});
    for (const uint32_t id : FirstIds(tables["car_client"], "CarID", 1))
        Grant(world, account, {{RewardType::Car, id}});
    for (const uint32_t id : FirstIds(tables["member"], "ID", kStartMembers))
        Grant(world, account, {{RewardType::Member, id, 1}});
    account.shooter = account.characters.at(0).id;
    account.driver = account.characters.back().id;
    account.car = account.cars.at(0).id;
}

uint32_t TalentPointsAt(const Tables& tables, uint32_t level)
{
    return tables["user_level_exp"].Get({{"Level", level}}).Number("TalentPoint");
}

} // namespace

void GiveStarterKit(World& world, Account& account)
{
    account.level = kFirstLevel;
    account.exp = 0;
    account.talentPoints = TalentPointsAt(world.tables, kFirstLevel);
    account.league = account.highestLeague = kFirstLeague;
    account.fame = account.highestFame = world.tables["league"].Get(kFirstLeague).Number("StartFame");
    account.gold = kStartGold;
    account.gems = kStartGems;
    account.bingoStart = world.now;

    GiveLoadout(world, account);
    SendMail(world, account, kNoticeMail, "Welcome to the city", "A little something to get you started.",
             {RewardType::Gem, 0, 100});
    Grant(world, account, {{RewardType::WildCard, uint32_t(CardKind::CommonGun), kStartWildCards}});
}

void GiveLoadout(World& world, Account& account)
{
    GiveGuns(world, account);
    GiveCrew(world, account);
}

void GiveExtras(World& world, Account& account, const Extras& extras)
{
    const Tables& tables = world.tables;
    if (extras.level > account.level) {
        Require(tables["user_level_exp"].Find({{"Level", extras.level}}), "The tables have no such level.");
        account.talentPoints =
            Plus(account.talentPoints, TalentPointsAt(tables, extras.level) - TalentPointsAt(tables, account.level));
        account.level = extras.level;
        account.exp = 0;
    }
    if (extras.league > account.league) {
        const Row* league = tables["league"].Find({{"ID", extras.league}});
        Require(league, "The tables have no such league.");
        account.league = extras.league;
        account.highestLeague = std::max(account.highestLeague, account.league);
        account.fame = std::max(account.fame, league->Number("StartFame"));
        account.highestFame = std::max(account.highestFame, account.fame);
    }
    account.gold = Plus(account.gold, extras.gold);
    account.gems = Plus(account.gems, extras.gems);
    account.dirtyMoney = Plus(account.dirtyMoney, extras.dirtyMoney);
    account.familyPoints = Plus(account.familyPoints, extras.familyPoints);
    if (extras.cards == 0)
        return;
    for (const Row* gun : tables["gun_client"].Where({{"Level", 1}})) {
        if (gun->Number("UnlockLeague") <= account.league)
            Grant(world, account, {{RewardType::Gun, gun->Number("GunID"), extras.cards}});
    }
}

} // namespace sandbox
