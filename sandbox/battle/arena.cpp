/*
 * Answers questions about one room from its `members`, searched in order, and its `units`, looked
 * up by key. A unit leads to its member through the player number, so finding a unit's team takes
 * both steps. Pointers to members point into a vector, so they must not be held while members are
 * added or removed.
 */
#include "sandbox/battle/arena.h"

#include <algorithm>

namespace sandbox::battle {

using engine::net::HostId;

bool IsPvE(int32_t type)
{
    return type == int32_t(BattleType::PVE_Story) || type == int32_t(BattleType::PVE_Sponsor) ||
           type == int32_t(BattleType::PVE_TableBattle);
}

bool HasWaves(int32_t type)
{
    return IsPvE(type) || type == int32_t(BattleType::PVP_CoOp);
}

Member* Arena::MemberOf(HostId host)
{
    const auto found = std::ranges::find_if(members, [&](const Member& m) { return m.host == host && !m.bot; });
    return found == members.end() ? nullptr : &*found;
}

Member* Arena::PlayerOf(int32_t player)
{
    const auto found = std::ranges::find(members, player, &Member::player);
    return found == members.end() ? nullptr : &*found;
}

const Member* Arena::PlayerOf(int32_t player) const
{
    const auto found = std::ranges::find(members, player, &Member::player);
    return found == members.end() ? nullptr : &*found;
}

std::vector<HostId> Arena::Hosts() const
{
    std::vector<HostId> hosts;
    for (const Member& member : members) {
        // Several members may share a host; it is listed once, so that a message sent to the list
        // does not reach it twice.
        if (!member.bot && member.host != HostId::None && !member.disconnected &&
            std::ranges::find(hosts, member.host) == hosts.end())
            hosts.push_back(member.host);
    }
    return hosts;
}

std::vector<HostId> Arena::HostsBut(HostId sender) const
{
    std::vector<HostId> hosts = Hosts();
    std::erase(hosts, sender);
    return hosts;
}

HostId Arena::ActorOf(const Member& member) const
{
    if (!member.bot)
        return member.host;
    // `roomHost` is an account, not a host id, so it is matched against accounts; with no such
    // member the answer is `None`.
    const auto host = std::ranges::find_if(members, [&](const Member& m) { return m.account == roomHost; });
    return host == members.end() ? HostId::None : host->host;
}

size_t Arena::Users() const
{
    return std::ranges::count_if(members, [](const Member& m) { return !m.bot; });
}

int32_t Arena::TeamOf(int32_t unit) const
{
    const auto found = units.find(unit);
    const Member* owner = found == units.end() ? nullptr : PlayerOf(found->second.player);
    return owner ? owner->team : 0;
}

Unit* Arena::Living(int32_t unit)
{
    const auto found = units.find(unit);
    // Exactly 0 hit points already counts as fallen.
    return found == units.end() || found->second.hp <= 0 ? nullptr : &found->second;
}

} // namespace sandbox::battle
