/*
 * Tops up an account in two steps: first the fixed extras, then a collection of reward cards whose
 * ids are read from the sandbox's own tables, so none is written out here. The overload for the
 * sandbox runs the one for an account inside EditPlayer.
 */
#include "support/seasoned_player.h"

#include "sandbox/world.h"

namespace seasoned_player {

namespace {

constexpr uint32_t kCardsOfEach = 20;

/// The first `count` ids of a table's column.
std::vector<uint32_t> FirstIds(const sandbox::Table& table, std::string_view column, size_t count)
{
    std::vector<uint32_t> ids = table.Distinct(column);
    // Clamped, as growing the vector would append ids of 0: asked for 5 of 3 distinct ids, it
    // returns those 3.
    ids.resize(std::min(count, ids.size()));
    return ids;
}

sandbox::Rewards Collection(const sandbox::Tables& tables)
{
    using sandbox::RewardType;
    sandbox::Rewards rewards;
    const auto add = [&](RewardType type, const sandbox::Table& table, std::string_view column, size_t count) {
        for (const uint32_t id : FirstIds(table, column, count))
            rewards.push_back({type, id, kCardsOfEach});
    };
    add(RewardType::AddOn, tables["gunaddon"], "ID", 4);
    add(RewardType::Accessory, tables["acc"], "ID", 3);
    add(RewardType::Member, tables["member"], "ID", 5);
    return rewards;
}

} // namespace

void Give(sandbox::Sandbox& sandbox)
{
    sandbox.EditPlayer([](sandbox::World& world, sandbox::Account& account) { Give(world, account); });
}

void Give(sandbox::World& world, sandbox::Account& account)
{
    sandbox::GiveExtras(world, account, kExtras);
    sandbox::Grant(world, account, Collection(world.tables));
}

} // namespace seasoned_player
