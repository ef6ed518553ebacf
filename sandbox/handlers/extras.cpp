// The control that gives the player who signed in last more than a new player starts with: money, levels, a league
// and cards, for whoever tries a later part of the game.

#include "engine/base/text.h"
#include "sandbox/handler.h"
#include "sandbox/rewards.h"
#include "sandbox/sandbox.h"

#include <array>

namespace sandbox {

namespace {

struct ExtraName {
    std::string_view name;
    uint32_t Extras::* amount;
};

constexpr std::array kExtraNames = std::to_array<ExtraName>({
    {"gold", &Extras::gold},
    {"gems", &Extras::gems},
    {"dirty_money", &Extras::dirtyMoney},
    {"family_points", &Extras::familyPoints},
    {"level", &Extras::level},
    {"league", &Extras::league},
    {"cards", &Extras::cards},
});

Extras ExtrasOf(const Query& query)
{
    Require(!query.empty(), "Say what to give: gold, gems, dirty_money, family_points, level, league or cards.");
    Extras extras;
    for (const auto& [name, value] : query) {
        const auto* known = std::ranges::find(kExtraNames, name, &ExtraName::name);
        Require(known != kExtraNames.end(), "There is nothing called " + name + " to give.");
        const std::optional<uint32_t> amount = engine::ParseNumber<uint32_t>(value);
        Require(amount.has_value(), name + " is a whole number.");
        extras.*known->amount = *amount;
    }
    return extras;
}

} // namespace

/// Adds `gold`, `gems`, `dirty_money` and `family_points`, raises the player to `level` and `league`, and gives `cards`
/// cards of each gun that the player's league opens; answers with what the player then has.
SANDBOX_ACTION("/control/give")
{
    const uint64_t player = world.State<Seat>().account;
    Require(player != 0, "Nobody has signed in yet.");
    Account& account = world.Load(player);
    GiveExtras(world, account, ExtrasOf(query));
    return boost::json::serialize(JsonObject{
        {"level", account.level},
        {"league", account.league},
        {"fame", account.fame},
        {"gold", account.gold},
        {"gems", account.gems},
        {"dirty_money", account.dirtyMoney},
        {"family_points", account.familyPoints},
        {"guns", ListOf(account.guns, [](const Gun& gun) { return JsonObject{{"id", gun.id}, {"cards", gun.cards}}; })},
    });
}

} // namespace sandbox
