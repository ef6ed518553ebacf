/*
 * Turns lists of rewards into changes on an account, and checks the prices, sums and card piles
 * that go with them. `Grant` sends a list through a `Giver`, which opens boxes and random cards
 * until only plain rewards are left, then raises a counter or adds an item for each and tallies
 * what arrived. Table rows enter through `RewardOf` and `LeagueBoxContents`, and `RewardsView`
 * turns a list into JSON. Refusals are thrown, so a list can stop half applied; the caller's
 * transaction has to drop the account's changes then.
 */
#include "sandbox/rewards.h"

#include "sandbox/families.h"

#include <array>

namespace sandbox {

namespace {

constexpr uint32_t kGiftMail = 2;
constexpr uint32_t kAnyCompany = 99;

// A count of 0 is fine here, because `Giver::Give` skips rewards without an amount.
Reward Cards(CardKind kind, uint32_t count)
{
    return {RewardType::RandomCard, uint32_t(kind), count};
}

/// `total` gun cards, of which so many are rare and epic and the rest common.
Rewards GunCards(uint32_t total, uint32_t rare, uint32_t epic)
{
    // With 10 cards, 3 rare and 1 epic, 6 are common. The subtraction is unsigned, so the
    // `std::min` stops the commons at 0 where rare and epic together exceed the total.
    return {Cards(CardKind::CommonGun, total - std::min(total, rare + epic)), Cards(CardKind::RareGun, rare),
            Cards(CardKind::EpicGun, epic)};
}

/// Hands out rewards to one account and keeps a tally of them.
class Giver {
public:
    Giver(World& world, Account& account) : _world(world), _tables(world.tables), _account(account) {}

    // Works depth first: the contents of a box go through `Give` again, so a story box may hold
    // random cards or further boxes. The box itself is not tallied, only what came out of it.
    void Give(const Rewards& rewards)
    {
        for (const Reward& reward : rewards) {
            // Empty entries are normal, since the box functions add gold, gems or cards even where
            // the table's count is 0.
            if (reward.type == RewardType::None || reward.amount == 0)
                continue;
            // The order matters. `_Open` must come first and `_AddItem` last, because `_AddItem`
            // throws for a type that neither it nor the two before it handle. An opened box
            // without contents still counts as opened, as the optional is set. An item that finds
            // no place returns false and stays out of the tally.
            if (const std::optional<Rewards> contents = _Open(reward))
                Give(*contents);
            else if (_AddToCounter(reward) || _AddItem(reward))
                _Tally(reward);
        }
    }

    Rewards given;

private:
    /// What a reward turns into, if it is of a kind that is never kept as it is.
    std::optional<Rewards> _Open(const Reward& reward)
    {
        // Points to the function that opens a single piece, so that one loop serves every kind.
        // The reward's id is passed on as the card kind or the box id.
        Rewards (Giver::*openOne)(uint32_t) = nullptr;
        switch (reward.type) {
        case RewardType::RandomCard: openOne = &Giver::_DrawCard; break;
        case RewardType::RewardBox:
        case RewardType::StoryBox: openOne = &Giver::_OpenStoryBox; break;
        case RewardType::SponsorBox: openOne = &Giver::_OpenSponsorBox; break;
        default: return std::nullopt;
        }
        Rewards contents;
        // Each piece is rolled on its own: an amount of 3 means three separate draws, not one draw
        // multiplied by 3.
        for (uint32_t i = 0; i < reward.amount; ++i)
            std::ranges::copy((this->*openOne)(reward.id), std::back_inserter(contents));
        return contents;
    }

    Rewards _DrawCard(uint32_t kind)
    {
        // Every id in the list has the same chance. The list must not be empty, as the draw
        // indexes into it.
        const auto one = [&](RewardType type, const std::vector<uint32_t>& ids) {
            return Rewards{{type, ids[_world.Random(ids.size())], 1}};
        };
        // The gun kinds reach the default, where their numbers 1 to 3 serve directly as rarity ids
        // in "gun_client".
        switch (CardKind(kind)) {
        case CardKind::Member: return one(RewardType::Member, _tables["member"].Distinct("ID"));
        case CardKind::AddOn: return one(RewardType::AddOn, _tables["gunaddon"].Distinct("ID"));
        case CardKind::Accessory: return one(RewardType::Accessory, _tables["acc"].Distinct("ID"));
        default: return one(RewardType::Gun, _GunsOfRarity(kind));
        }
    }

    /// Those that the player's league has unlocked; all of them while it has unlocked none.
    std::vector<uint32_t> _GunsOfRarity(uint32_t rarity) const
    {
        // Both lists are filled in one pass, so the fallback needs no second query. Reading only
        // the rows of level 1 keeps a gun's other levels from adding to its odds. The comparison
        // uses the highest league reached, so dropping to a lower league does not lock a gun
        // again.
        std::vector<uint32_t> all;
        std::vector<uint32_t> unlocked;
        for (const Row* gun : _tables["gun_client"].Where({{"Rarity_TGunRarity_ID", rarity}, {"Level", 1}})) {
            all.push_back(gun->Number("GunID"));
            if (gun->Number("UnlockLeague") <= _account.highestLeague)
                unlocked.push_back(all.back());
        }
        return unlocked.empty() ? all : unlocked;
    }

    // Draws `Count` prizes from the box's pool, each draw from the full pool, so a prize can come
    // up more than once. An id of 0 opens box 1.
    Rewards _OpenStoryBox(uint32_t id)
    {
        const Row& box = _tables["story_box"].Get(std::max(id, 1u));
        std::vector<const Row*> lots;
        // Odds are weights: a prize goes in as many times as its odds say. With odds of 3 and 1
        // there are four lots, and the first prize wins three draws in four. Odds of 0 leave a
        // prize out.
        for (const Row* prize : _tables["story_box_pool"].Where({{"PoolID", box.Number("PoolID")}}))
            lots.insert(lots.end(), prize->Number("Odds"), prize);

        Rewards contents;
        for (uint32_t i = 0; i < box.Number("Count"); ++i)
            contents.push_back(RewardOf(*lots[_world.Random(lots.size())]));
        return contents;
    }

    Rewards _OpenSponsorBox(uint32_t id)
    {
        // There are more grades of box than rows.
        const Table& boxes = _tables["sponsor_reward"];
        // An id above the table's highest uses the highest row: with rows up to 5, box 8 opens as
        // box 5.
        const Row& box = boxes.Get(std::min(id, boxes.Max("ID")));
        // The `+ 1` makes the maximum itself reachable, because `Random(n)` yields 0 to n - 1. A
        // `GunRareMax` of 2 gives 0, 1 or 2 rare cards.
        Rewards contents = GunCards(box.Number("RewardGunCount"), _world.Random(box.Number("GunRareMax") + 1),
                                    _world.Random(box.Number("GunEpicMax") + 1));
        contents.push_back(Cards(CardKind::AddOn, box.Number("RewardGunAddonCount")));
        contents.push_back({RewardType::Gold, 0, box.Number("RewardGold")});
        return contents;
    }

    /// The number that the reward raises, if it does nothing else. Looking the row up refuses unknown ids.
    uint32_t* _Counter(const Reward& reward)
    {
        const uint32_t id = reward.id;
        switch (reward.type) {
        case RewardType::DirtyMoney: return &_account.dirtyMoney;
        case RewardType::Gold: return &_account.gold;
        case RewardType::Gem: return &_account.gems;
        case RewardType::FamilyPoint: return &_account.familyPoints;
        case RewardType::TalentPoint: return &_account.talentPoints;
        case RewardType::StoryStar: return &_account.storyStars;
        case RewardType::JobExp: return &_account.jobExp;
        case RewardType::MemberTicket: return &_account.memberTickets;
        case RewardType::CompanyTicket:
        // Both kinds of ticket share one balance per company; those without a company go to the
        // entry `kAnyCompany`.
        case RewardType::GunTicket: return &Obtain(_account.companies, id != 0 ? id : kAnyCompany).tickets;
        case RewardType::Gun: _tables["gun_client"].Get({{"GunID", id}}); return &Obtain(_account.guns, id).cards;
        case RewardType::Member: _tables["member"].Get(id); return &Obtain(_account.members, id).cards;
        case RewardType::Accessory: _tables["acc"].Get(id); return &Obtain(_account.accessories, id).cards;
        case RewardType::AddOn: _tables["gunaddon"].Get(id); return &Obtain(_account.addOns, id).cards;
        default: return nullptr;
        }
    }

    bool _AddToCounter(const Reward& reward)
    {
        // The balance stops at the 32-bit maximum instead of wrapping to a small number. At
        // 4294967290, a reward of 10 raises it by 5.
        uint32_t* counter = _Counter(reward);
        if (counter)
            *counter += std::min(reward.amount, UINT32_MAX - *counter);
        return counter != nullptr;
    }

    /// False when the player has nowhere to put it.
    bool _AddItem(const Reward& reward)
    {
        // Types that `_Counter` knows never get here. Numbers without a case, such as 18, end in
        // the refusal below.
        switch (reward.type) {
        case RewardType::Car: _AddCar(reward.id); return true;
        case RewardType::Character: _AddCharacter(reward.id); return true;
        case RewardType::CarSkin: _Unlock(_account.skins, "car_skin", "ID", reward.id); return true;
        case RewardType::Costume: _Unlock(_account.costumes, "costume", "ID", reward.id); return true;
        case RewardType::MemberCollection:
            _Unlock(_account.collections, "member_collection", "CollectionID", reward.id);
            return true;
        case RewardType::Exp: _AddExp(reward.amount); return true;
        case RewardType::BingoCard:
            // The list holds one entry per card, so an amount of 3 appends the same id three
            // times.
            _account.bingoCards.insert(_account.bingoCards.end(), reward.amount, reward.id);
            return true;
        case RewardType::WildCard:
            // The whole reward travels in the mail, type and amount included, and no gun is chosen
            // at this point.
            SendMail(_world, _account, kGiftMail, "Wildcard", "Choose your guns.", reward);
            return true;
        case RewardType::PvpBox: return _AddPvpBox(reward.id);
        case RewardType::FamilyExp: return _AddFamilyExp(reward.amount);
        default: throw Refusal("Unknown reward type " + std::to_string(uint32_t(reward.type)));
        }
    }

    // The lookup is there only to refuse an id that the table lacks. Something already owned is
    // left alone, so the list keeps no duplicates.
    void _Unlock(std::vector<uint32_t>& owned, std::string_view table, std::string_view key, uint32_t id)
    {
        _tables[table].Get({{key, id}});
        if (!Contains(owned, id))
            owned.push_back(id);
    }

    void _AddCar(uint32_t id)
    {
        // A car the player already has keeps its present skin. A new one starts with its default
        // skin, which is unlocked too, so that the skin it wears is also owned.
        if (Find(_account.cars, id))
            return;
        const uint32_t skin = _tables["car_client"].Get({{"CarID", id}}).Number("DefaultSkin_TCarSkin_ID");
        _account.cars.push_back({.id = id, .skin = skin});
        _Unlock(_account.skins, "car_skin", "ID", skin);
    }

    void _AddCharacter(uint32_t id)
    {
        if (Find(_account.characters, id))
            return;
        const Row& row = _tables["character_client"].Get({{"CharacterID", id}});
        // The costumes worn at the start are unlocked below, for the same reason as a car's
        // default skin.
        const Character character{.id = id, .head = row.Number("HeadCostumeID"), .body = row.Number("BodyCostumeID")};
        _account.characters.push_back(character);
        _Unlock(_account.costumes, "costume", "ID", character.head);
        _Unlock(_account.costumes, "costume", "ID", character.body);
    }

    void _AddExp(uint32_t exp)
    {
        // Looks up the row of the level at the moment of the call, so the same call gives another
        // value after `++_account.level`. The loop relies on this.
        const auto column = [&](std::string_view name) {
            return _tables["user_level_exp"].Get({{"Level", _account.level}}).Number(name);
        };
        _account.exp += exp;
        // One grant can raise several levels, and the rest carries over. If level 1 needs 100 and
        // level 2 needs 150, 270 points at level 1 lead to level 3 with 20 left. The price must be
        // taken before the level goes up, since it stands in the old level's row.
        while (_account.level < _world.Constant("user_max_level") && _account.exp >= column("NeedExp")) {
            _account.exp -= column("NeedExp");
            // The table gives the total that a player of each level has earned.
            const uint32_t pointsBefore = column("TalentPoint");
            ++_account.level;
            // With totals of 3 and 5 for two neighbouring levels, the step between them adds 2
            // points.
            _account.talentPoints += column("TalentPoint") - pointsBefore;
        }
        // Only matters at the highest level, where the loop no longer spends experience: the bar
        // then stays full at most.
        _account.exp = std::min(_account.exp, column("NeedExp"));
    }

    bool _AddPvpBox(uint32_t masterId)
    {
        _tables["league_pvp_box"].Get(masterId);
        // Slots count from 1, and the lowest free one is taken. A new id is drawn only once a slot
        // is found.
        for (uint32_t slot = 1; slot <= _world.Constant("league_pvp_box_count"); ++slot) {
            if (std::ranges::count(_account.pvpBoxes, slot, &PvpBox::slot) == 0) {
                _account.pvpBoxes.push_back({.id = _world.NextId(), .masterId = masterId, .slot = slot});
                return true;
            }
        }
        return false;
    }

    bool _AddFamilyExp(uint32_t exp)
    {
        // Without a family the experience goes nowhere, and false keeps it out of the tally.
        Family* family = FamilyOf(_world, _account);
        if (family)
            AddFamilyExp(_world, *family, exp);
        return family != nullptr;
    }

    void _Tally(const Reward& reward)
    {
        // Type and id must both match. Gold of 100 and of 50 from two boxes becomes a single entry
        // of 150.
        const auto same = std::ranges::find_if(
            given, [&](const Reward& other) { return other.type == reward.type && other.id == reward.id; });
        if (same == given.end())
            given.push_back(reward);
        else
            same->amount += reward.amount;
    }

    World& _world;
    const Tables& _tables;
    Account& _account;
};

void Take(uint32_t& balance, uint32_t amount, const char* what)
{
    // The check has to come first, since an unsigned balance would wrap around when going below 0.
    Require(balance >= amount, std::string("Not enough ") + what + ".");
    balance -= amount;
}

} // namespace

Reward RewardOf(const Row& row, std::string_view type, std::string_view id, std::string_view amount)
{
    // The type is cast unchecked; a number that stands for no reward is refused only when `Giver`
    // tries to add it.
    return {RewardType(row.Number(type)), row.Number(id), row.Number(amount)};
}

Json RewardsView(const Rewards& rewards)
{
    return ListOf(rewards, [](const Reward& reward) {
        return JsonObject{{"type1", uint32_t(reward.type)}, {"type2", reward.id}, {"amount", reward.amount}};
    });
}

Rewards Grant(World& world, Account& account, const Rewards& rewards)
{
    Giver giver(world, account);
    giver.Give(rewards);
    return giver.given;
}

uint32_t Times(uint64_t count, uint64_t each)
{
    // Both fit 32 bits, so the product fits 64.
    Require(count <= UINT32_MAX && each <= UINT32_MAX && count * each <= UINT32_MAX, "That is too many at once.");
    // As an example, 70000 times 70000 is 4900000000, above 4294967295, and is refused. The cast
    // can no longer cut anything off.
    return uint32_t(count * each);
}

uint32_t Plus(uint64_t first, uint64_t second)
{
    Require(first <= UINT32_MAX && second <= UINT32_MAX && first + second <= UINT32_MAX, "That is too many at once.");
    return uint32_t(first + second);
}

void Charge(Account& account, Currency currency, uint32_t price)
{
    // `Free` ignores the price altogether. A table value outside the listed currencies passes
    // through the switch to the refusal.
    switch (currency) {
    case Currency::Free: return;
    case Currency::Gem: return Take(account.gems, price, "gems");
    case Currency::Gold: return Take(account.gold, price, "gold");
    case Currency::DirtyMoney: return Take(account.dirtyMoney, price, "dirty money");
    case Currency::FamilyPoint: return Take(account.familyPoints, price, "family points");
    }
    throw Refusal("That is sold in the store only.");
}

void Charge(Account& account, const Row& product)
{
    Charge(account, Currency(product.Number("PriceType")), product.Number("Price"));
}

void SpendCards(uint32_t& cards, uint32_t count)
{
    Take(cards, count, "cards");
}

Rewards LeagueBoxContents(const Row& box)
{
    // Columns that one of the box tables may lack count as 0, and `Giver::Give` later skips them.
    // Columns read directly have to be present.
    const auto optional = [&](std::string_view column) { return box.Has(column) ? box.Number(column) : 0; };
    Rewards contents = GunCards(box.Number("RewardGunCount"), box.Number("GuaranteeRareGunCount"),
                                box.Number("GuaranteeEpicGunCount"));
    contents.push_back(Cards(CardKind::AddOn, optional("RewardGunAddonCount")));
    contents.push_back({RewardType::Gem, 0, box.Number("RewardGem")});
    contents.push_back({RewardType::Exp, 0, optional("RewardExp")});
    return contents;
}

std::string InPlayersLanguage(const Account& account, const std::string& text)
{
    struct Wording {
        std::string_view english, korean;
    };
    // The English must match the sent text letter for letter. Changing the wildcard mail's wording
    // in `_AddItem` without changing it here would leave that mail in English.
    static constexpr std::array kWordings{
        Wording{"Welcome to the city", "도시에 오신 것을 환영합니다"},
        Wording{"A little something to get you started.", "시작하는 데 보태라고 조금 넣었습니다."},
        Wording{"Wildcard", "와일드카드"},
        Wording{"Choose your guns.", "원하는 총의 카드로 바꾸세요."},
    };
    if (account.language != "ko")
        return text;
    const auto known = std::ranges::find(kWordings, std::string_view{text}, &Wording::english);
    return known == kWordings.end() ? text : std::string{known->korean};
}

void SendMail(World& world, Account& account, uint32_t category, std::string subject, std::string comment,
              Reward reward)
{
    // The reward is only stored with the mail and not granted here. The time to live runs from the
    // world's clock, not the machine's.
    const TimeSpan keptFor = TimeSpan::FromDays(7);
    account.mail.push_back({.id = world.NextId(),
                            .category = category,
                            .subject = std::move(subject),
                            .comment = std::move(comment),
                            .expires = world.now + keptFor,
                            .rewardType = uint32_t(reward.type),
                            .rewardId = reward.id,
                            .rewardAmount = reward.amount});
}

void AddFriendship(World& world, Account& account, uint32_t companyId, uint32_t points)
{
    Company& company = Obtain(account.companies, companyId);
    company.points += points;
    // The threshold is in the row of the level to be reached. If level 2 needs 50 and level 3
    // needs 80, 140 points at level 1 end at level 3 with 10 left. Without a row for the next
    // level the loop ends and points simply collect.
    while (const Row* next = world.tables["gun_company_friendship"].Find(
               {{"GunCompanyID_TGunCompany_ID", companyId}, {"FriendshipLevel", company.level + 1}})) {
        if (company.points < next->Number("NeedFriendshipPoint"))
            break;
        company.points -= next->Number("NeedFriendshipPoint");
        ++company.level;
    }
}

} // namespace sandbox
