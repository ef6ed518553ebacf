#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class LogCapture;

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

/// A busy indicator stays up no longer than a request can take, with its attempts.
inline constexpr float kLongestBusy = 75;

/// What a random player checks after each of its actions: no error logged since the last look, and no busy indicator
/// up for longer than kLongestBusy real seconds. A failure adds `report`, where the run stands.
class SoakWatch {
public:
    void Check(LogCapture& log, const std::function<std::string()>& report);

private:
    std::optional<float> _busySince;
};
