#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// The numbers are those of the tables' reward columns and of `type1` in replies.
enum class RewardType : uint32_t {
    None = 0,
    DirtyMoney = 1,
    Gold = 2,
    Gem = 3,
    CompanyTicket = 4,
    WildCard = 5,
    GunTicket = 6,
    MemberTicket = 7,
    TalentPoint = 8,
    RewardBox = 9,
    Gun = 10,
    Member = 11,
    Car = 12,
    CarSkin = 13,
    Costume = 14,
    Character = 15,
    Exp = 16,
    BingoCard = 17,
    Accessory = 19,
    AddOn = 20,
    PvpBox = 21,
    StoryStar = 22,
    FamilyPoint = 23,
    FamilyExp = 24,
    JobExp = 25,
    RandomCard = 26,
    StoryBox = 27,
    SponsorBox = 28,
    MemberCollection = 1000,
};

/// The id of a `RandomCard` reward.
enum class CardKind : uint32_t { CommonGun = 1, RareGun, EpicGun, Member, AddOn, Accessory };

/// The numbers are those of the tables' `PriceType` columns.
enum class Currency : uint32_t { Free, Gem, Gold, DirtyMoney, FamilyPoint };

struct Reward {
    RewardType type = RewardType::None;
    uint32_t id = 0;
    uint32_t amount = 1;
};

using Rewards = std::vector<Reward>;

/// A player's way through the daily login reward's schedule.
struct LoginRewards {
    uint32_t currentDay = 0; ///< the last day whose reward was claimed
    DateTime lastClaim{};
    ENGINE_RECORD(LoginRewards, currentDay, lastClaim)
};

/// The reward that a table row gives in the three named columns.
Reward RewardOf(const Row& row, std::string_view type = "RewardType1", std::string_view id = "RewardType2",
                std::string_view amount = "RewardAmount");

/// As replies carry a list of rewards.
Json RewardsView(const Rewards& rewards);

/// Gives the rewards and returns what the player got, like with like. Random cards are drawn and boxes are
/// opened, except that a PvP box goes into a free slot (and is lost without one). A wildcard is sent by mail,
/// where its guns are chosen.
Rewards Grant(World& world, Account& account, const Rewards& rewards);

/// `count` times `each`, reckoned in 64 bits; a total that no balance could hold refuses the request.
uint32_t Times(uint64_t count, uint64_t each);
/// The same for a sum.
uint32_t Plus(uint64_t first, uint64_t second);

/// Takes the price, or refuses the request.
void Charge(Account& account, Currency currency, uint32_t price);
/// Takes the `Price` in the `PriceType` of a shop row.
void Charge(Account& account, const Row& product);
/// Takes `count` from a pile of cards, or refuses the request.
void SpendCards(uint32_t& cards, uint32_t count);

/// What is in a box whose row has the columns of "league_pvp_box" or "league_star_box_reward". Still to be granted.
Rewards LeagueBoxContents(const Row& box);

/// Mail from the game itself. Its subject and comment are written in English; the mailbox shows them in the
/// player's language (`InPlayersLanguage`).
void SendMail(World& world, Account& account, uint32_t category, std::string subject, std::string comment,
              Reward reward);
/// The game's own mail text in the language that the account last signed in with. Text it does not know, such as
/// what another player wrote, stays as it is.
std::string InPlayersLanguage(const Account& account, const std::string& text);
void AddFriendship(World& world, Account& account, uint32_t companyId, uint32_t points);

/// Starts a new account where the tables start a new player: the first level and league, a little money, the first
/// league's common guns with the cards for the armory tutorial's upgrade, a gunner, a driver, a car, a crew for a job,
/// and a welcome by mail.
void GiveStarterKit(World& world, Account& account);
/// Only the guns and the crew of the kit: what the players whom the servers make up show on their profiles.
void GiveLoadout(World& world, Account& account);

/// What the controls for playing give a player on top of what they have, for testers and for tests that start further
/// on than a new player. Whatever is 0 gives nothing.
struct Extras {
    uint32_t gold = 0;
    uint32_t gems = 0;
    uint32_t dirtyMoney = 0;
    uint32_t familyPoints = 0;
    /// The player is raised to it, with the talent points of the levels on the way; a lower one changes nothing.
    uint32_t level = 0;
    /// The same for a league, at whose start fame the player then stands.
    uint32_t league = 0;
    /// Of every gun that the player's league opens (after the raise), which the player owns afterwards.
    uint32_t cards = 0;
};

/// Refuses a level or league that the tables do not have, and a balance that would overflow.
void GiveExtras(World& world, Account& account, const Extras& extras);

} // namespace sandbox
