#pragma once

#include "engine/base/files.h"
#include "sandbox/battle/damage_rules.h"

#include <map>
#include <string>
#include <string_view>

// What the battle server needs to know of the skills' behaviours, which the clients play from a bundle of their own:
// the skill table names a skill's behaviour, and only the behaviour says that the skill refills the gun in hand with
// critical rounds, or that it throws a chain object, which may strike one unit more than once.

namespace sandbox::battle {

/// The bundle of the skills' behaviours, as the clients download it.
inline constexpr const char* kSkillBehavioursBundle = "battle_skill_behaviour";
/// The bundle of the battle's components, which holds the chain objects that behaviours throw.
inline constexpr const char* kBattleComponentsBundle = "battle_component";

/// The behaviours that refill the gun in hand with critical rounds, by name.
using CriticalRefills = std::map<std::string, CriticalRefill, std::less<>>;

/// Those of one document of behaviours: each template that has a step of critical rounds, or takes in a fragment of
/// the document that has one. Throws DataError for a document that is no XML.
CriticalRefills CriticalRefillsIn(std::string_view document);

/// Those of every document in the bundle of behaviours among `bundles`. Throws DataError when it cannot be read.
CriticalRefills ReadCriticalRefills(const engine::Path& bundles);

/// How often one use of a behaviour may strike one unit with each of its damage rows, by name, for the behaviours
/// that throw a chain object. The object jumps on from each strike to the car of another player of the struck team, as
/// often as its template's `chainCount` lets it, and may come back to a car that it struck two strikes before: with
/// two jumps, the first car struck is struck again when the struck team has two players.
using ChainStrikes = std::map<std::string, int32_t, std::less<>>;

/// The jumps of each chain object of one document of battle components, by template name: the `chainCount` of a
/// chain object that sends a skill's strikes, one where it gives none.
std::map<std::string, int32_t, std::less<>> ChainJumpsIn(std::string_view document);

/// The strikes of each behaviour of one document of behaviours that throws one of those chain objects.
ChainStrikes ChainStrikesIn(std::string_view document, const std::map<std::string, int32_t, std::less<>>& jumps);

/// Those of every behaviour in the bundles among `bundles`. Throws DataError when either cannot be read.
ChainStrikes ReadChainStrikes(const engine::Path& bundles);

} // namespace sandbox::battle
