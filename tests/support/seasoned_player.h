#pragma once

#include "sandbox/sandbox.h"

#include <utility>

/// A player some way into the game, where most tests of the lobby and of battles start rather than at a new player's
/// first steps: the tenth level in the third league, money of every kind, twenty cards of each gun that the league
/// opens, and the first add-ons, accessories and crew with cards to level them. It is given on top of a new player's
/// start by the sandbox's control for playing, as a tester gives it, and by rewards.
namespace seasoned_player {

/// What the control for playing gives.
inline constexpr sandbox::Extras kExtras{
    .gold = 49'000, .gems = 1'950, .dirtyMoney = 10'000, .familyPoints = 1'000, .level = 10, .league = 3, .cards = 20};

/// Makes the player of the tests (the one that signs in first) such a player.
void Give(sandbox::Sandbox& sandbox);
/// The same for any account.
void Give(sandbox::World& world, sandbox::Account& account);

} // namespace seasoned_player

/// A fixture with a sandbox (a `Journey`, a `WithSandbox`) whose player is a seasoned one from the start.
template <class Fixture>
class Seasoned : public Fixture {
protected:
    template <class... Arguments>
    explicit Seasoned(Arguments&&... arguments) : Fixture(std::forward<Arguments>(arguments)...)
    {
        seasoned_player::Give(this->sandbox);
    }
};
