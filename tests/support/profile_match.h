#pragma once

#include "sandbox/account.h"

#include <string>
#include <vector>

/// Where the client's profile disagrees with the sandbox's account, one line each. It compares what both hold: the
/// player's name, level, money, record and choices, and the level and cards of each gun, add-on, crew member,
/// accessory, character and car. Figures that the client works out itself, such as stats, are left out.
std::vector<std::string> ProfileDifferences(const sandbox::Account& account);
