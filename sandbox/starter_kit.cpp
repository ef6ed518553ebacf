#include "sandbox/rewards.h"

namespace sandbox {

namespace {

constexpr uint32_t kLevel = 10;
constexpr uint32_t kLeague = 3;
constexpr uint32_t kCardsOfEach = 20;
constexpr uint32_t kNoticeMail = 1;

/// The first `count` ids of a table. The rest are left for the player to win or to buy.
std::vector<uint32_t> FirstIds(const Table& table, std::string_view column, size_t count)
{
    std::vector<uint32_t> ids = table.Distinct(column);
    ids.resize(std::min(count, ids.size()));
    return ids;
}

void GiveEach(World& world, Account& account, RewardType type, const std::vector<uint32_t>& ids, uint32_t amount)
{
    for (const uint32_t id : ids)
        Grant(world, account, {{type, id, amount}});
}

void GiveGuns(World& world, Account& account)
{
    std::vector<uint32_t> firstGuns;
    for (const Row* gun : world.tables["gun_client"].Where({{"Level", 1}})) {
        // The guns of the league the player starts in are theirs too: with them a new player fields three guns of one
        // maker, which that maker's sponsor day asks for.
        if (gun->Number("UnlockLeague") <= kLeague)
            Grant(world, account, {{RewardType::Gun, gun->Number("GunID"), kCardsOfEach}});
        if (gun->Number("UnlockLeague") == 1 && gun->Number("Rarity_TGunRarity_ID") == 1)
            firstGuns.push_back(gun->Number("GunID"));
    }
    firstGuns.resize(account.equippedGuns.size());
    account.equippedGuns = firstGuns;

    for (const uint32_t company : world.tables["gun_company_friendship"].Distinct("GunCompanyID_TGunCompany_ID"))
        Obtain(account.companies, company).level = 1;
    GiveEach(world, account, RewardType::AddOn, FirstIds(world.tables["gunaddon"], "ID", 4), kCardsOfEach);
}

void GiveCrew(World& world, Account& account)
{
    const Tables& tables = world.tables;
    GiveEach(world, account, RewardType::Character, FirstIds(tables["character_client"], "CharacterID", 2), 1);
    GiveEach(world, account, RewardType::Car, FirstIds(tables["car_client"], "CarID", 1), 1);
    GiveEach(world, account, RewardType::Accessory, FirstIds(tables["acc"], "ID", 3), kCardsOfEach);
    GiveEach(world, account, RewardType::Member, FirstIds(tables["member"], "ID", 5), kCardsOfEach);
    account.shooter = account.characters.at(0).id;
    account.driver = account.characters.back().id;
    account.car = account.cars.at(0).id;
}

} // namespace

void GiveStarterKit(World& world, Account& account)
{
    account.level = kLevel;
    account.talentPoints = world.tables["user_level_exp"].Get({{"Level", kLevel}}).Number("TalentPoint");
    account.league = account.highestLeague = kLeague;
    account.fame = account.highestFame = world.tables["league"].Get(kLeague).Number("StartFame");
    account.gold = 50'000;
    account.gems = 2'000;
    account.dirtyMoney = 10'000;
    account.familyPoints = 1'000;
    account.bingoStart = world.now;

    GiveGuns(world, account);
    GiveCrew(world, account);
    SendMail(world, account, kNoticeMail, "Welcome to the city", "A little something to get you started.",
             {RewardType::Gem, 0, 100});
    Grant(world, account, {{RewardType::WildCard, uint32_t(CardKind::CommonGun), 5}});
}

} // namespace sandbox
