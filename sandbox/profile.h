#pragma once

#include "sandbox/world.h"

namespace sandbox {

/// Everything that a client keeps about its player, by reply key, with "user" first.
JsonObject Profile(World& world, Account& account);

/// One member of the profile, such as "user" or "league": also for showing one player to another.
Json ProfilePart(World& world, Account& account, std::string_view key);

/// Single items as replies carry them.
Json GunView(World& world, const Account& account, const Gun& gun);
Json CharacterView(World& world, const Account& account, const Character& character);
Json CarView(World& world, const Account& account, const Car& car);

using ProfilePartView = Json (*)(World&, Account&);
bool RegisterProfilePart(const char* key, ProfilePartView view);

} // namespace sandbox

/// Adds a reply key to the profile, or takes over a built-in one. It is sent at login and whenever its value changes.
///
///     SANDBOX_PROFILE_PART(daily_fp) { return account.State<Donations>().pointsToday; }
#define SANDBOX_PROFILE_PART(key)                                                                           \
    static ::sandbox::Json View_##key(::sandbox::World&, ::sandbox::Account&);                              \
    [[maybe_unused]] static const bool registered_##key = ::sandbox::RegisterProfilePart(#key, View_##key); \
    static ::sandbox::Json View_##key([[maybe_unused]] ::sandbox::World& world,                             \
                                      [[maybe_unused]] ::sandbox::Account& account)
