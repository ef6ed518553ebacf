#pragma once

#include "engine/base/date_time.h"
#include "engine/base/reflection.h"
#include "sandbox/feature_state.h"
#include "sandbox/refusal.h"

#include <algorithm>
#include <vector>

namespace sandbox {

using engine::DateTime;
using engine::TimeSpan;

/// Something that is levelled up with cards: an add-on, an accessory or a crew member.
struct Collectable {
    uint32_t id = 0;
    uint32_t level = 1;
    uint32_t cards = 0;
    ENGINE_RECORD(Collectable, id, level, cards)
};

struct Gun {
    uint32_t id = 0;
    uint32_t level = 1;
    uint32_t cards = 0;
    std::vector<uint32_t> addOns{0, 0, 0};
    ENGINE_RECORD(Gun, id, level, cards, addOns)
};

struct Character {
    uint32_t id = 0;
    uint32_t level = 1;
    uint32_t head = 0;
    uint32_t body = 0;
    std::vector<uint32_t> accessories{0, 0, 0};
    ENGINE_RECORD(Character, id, level, head, body, accessories)
};

struct Car {
    uint32_t id = 0;
    uint32_t level = 1;
    uint32_t skin = 0;
    ENGINE_RECORD(Car, id, level, skin)
};

/// The player's standing with one gun company.
struct Company {
    uint32_t id = 0;
    uint32_t level = 0;
    uint32_t points = 0;
    uint32_t tickets = 0;
    ENGINE_RECORD(Company, id, level, points, tickets)
};

struct Talent {
    uint32_t id = 0;
    uint32_t page = 1;
    uint32_t points = 0;
    ENGINE_RECORD(Talent, id, page, points)
};

struct Tutorial {
    static constexpr uint32_t kPlaying = 1;
    static constexpr uint32_t kCleared = 2;

    uint32_t id = 0;
    uint32_t status = 0;
    ENGINE_RECORD(Tutorial, id, status)
};

struct PvpBox {
    uint32_t id = 0;
    uint32_t masterId = 0;
    uint32_t slot = 0;
    bool started = false;
    DateTime opensAt{};
    ENGINE_RECORD(PvpBox, id, masterId, slot, started, opensAt)
};

struct Mail {
    uint32_t id = 0;
    uint32_t category = 0;
    std::string subject{};
    std::string comment{};
    DateTime expires{};
    uint32_t rewardType = 0;
    uint32_t rewardId = 0;
    uint32_t rewardAmount = 0;
    ENGINE_RECORD(Mail, id, category, subject, comment, expires, rewardType, rewardId, rewardAmount)
};

/// Why an account cannot be entered. The values are the error numbers that a login gets.
ENGINE_ENUM(Standing, Good = 0, Withdrawing = 62076, Suspended = 62077, Banned = 62078, Dormant = 62079);

/// What one player owns and has chosen. Only facts are kept; stats and prices follow from the tables.
struct Account {
    uint64_t idx = 0;
    std::string nickname;
    Standing standing = Standing::Good;
    std::string language = "en";
    uint32_t pushAlarm = 0;
    DateTime lastLogin;

    uint32_t level = 1;
    uint32_t exp = 0;
    uint32_t jobLevel = 1;
    uint32_t jobExp = 0;
    uint32_t gold = 0;
    uint32_t gems = 0;
    uint32_t dirtyMoney = 0;
    uint32_t familyPoints = 0;
    uint32_t talentPoints = 0; ///< all that were ever earned: each page may spend them once

    uint32_t fame = 0;
    uint32_t league = 1;
    uint32_t highestFame = 0;
    uint32_t highestLeague = 1;
    uint32_t wins = 0;
    uint32_t losses = 0;
    uint32_t winStreak = 0;
    uint32_t lossStreak = 0;

    std::vector<uint32_t> equippedGuns{0, 0, 0}; ///< first, second, the driver's
    uint32_t shooter = 0;
    uint32_t driver = 0;
    uint32_t car = 0;
    uint32_t hideout = 1;
    uint32_t talentPage = 1;

    std::vector<Gun> guns;
    std::vector<Collectable> addOns;
    std::vector<Company> companies;
    std::vector<Character> characters;
    std::vector<Collectable> accessories;
    std::vector<uint32_t> costumes;
    std::vector<Car> cars;
    std::vector<uint32_t> skins;
    std::vector<Collectable> members;
    std::vector<uint32_t> membersOnJobs;
    std::vector<uint32_t> collections;
    std::vector<Talent> talents;
    std::vector<Tutorial> tutorials;
    std::vector<PvpBox> pvpBoxes;
    std::vector<Mail> mail;
    std::vector<uint32_t> bingoCards; ///< won and not yet placed on the board
    uint32_t storyStars = 0;
    uint32_t memberTickets = 0;
    DateTime bingoStart;
    DateTime lastDonationRequest;

    /// 0 for a gun that the player does not own.
    uint32_t GunLevel(uint32_t gunId) const;

    /// This player's record of a feature's own type `T`.
    template <class T>
    T& State()
    {
        return features.Get<T>();
    }

    FeatureState features;

    ENGINE_RECORD(Account, idx, nickname, standing, language, pushAlarm, lastLogin, level, exp, jobLevel, jobExp, gold,
                  gems, dirtyMoney, familyPoints, talentPoints, fame, league, highestFame, highestLeague, wins, losses,
                  winStreak, lossStreak, equippedGuns, shooter, driver, car, hideout, talentPage, guns, addOns,
                  companies, characters, accessories, costumes, cars, skins, members, membersOnJobs, collections,
                  talents, tutorials, pvpBoxes, mail, bingoCards, storyStars, memberTickets, bingoStart,
                  lastDonationRequest)
};

/// The item with that id, or null.
auto* Find(auto& items, uint64_t id)
{
    const auto found = std::ranges::find(items, id, [](const auto& item) { return item.id; });
    return found == items.end() ? nullptr : &*found;
}

/// The item with that id; without one the request is refused.
auto& Owned(auto& items, uint64_t id)
{
    auto* item = Find(items, id);
    Require(item, "You do not have that.");
    return *item;
}

/// The item with that id, added if need be.
template <class Item>
Item& Obtain(std::vector<Item>& items, uint32_t id)
{
    Item* item = Find(items, id);
    return item ? *item : items.emplace_back(Item{.id = id});
}

inline bool Contains(const std::vector<uint32_t>& ids, uint32_t id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace sandbox
