#pragma once

#include <cstdint>
#include <vector>

/// How long and with which seed a random player plays: the test's own, or `ZANTO_SOAK=ACTIONS ZANTO_SEED=SEED` for
/// longer runs.
struct Playing {
    int actions;
    uint32_t seed;

    static Playing FromEnvironment(int actions, uint32_t seed);
};

/// The seeds a random player's test is instantiated with; with ZANTO_SEED, that seed alone is played.
std::vector<uint32_t> PlayedSeeds(std::vector<uint32_t> seeds);

/// The busy indicator is up.
bool IsBusy();
