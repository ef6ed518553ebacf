#pragma once

#include "engine/base/files.h"
#include "sandbox/battle/damage_rules.h"

#include <map>
#include <string>
#include <string_view>

// What the battle server needs to know of the skills' behaviours, which the clients play from a bundle of their own:
// the skill table names a skill's behaviour, and only the behaviour says that the skill refills the gun in hand with
// critical rounds.

namespace sandbox::battle {

/// The bundle of the skills' behaviours, as the clients download it.
inline constexpr const char* kSkillBehavioursBundle = "battle_skill_behaviour";

/// The behaviours that refill the gun in hand with critical rounds, by name.
using CriticalRefills = std::map<std::string, CriticalRefill, std::less<>>;

/// Those of one document of behaviours: each template that has a step of critical rounds, or takes in a fragment of
/// the document that has one. Throws DataError for a document that is no XML.
CriticalRefills CriticalRefillsIn(std::string_view document);

/// Those of every document in the bundle of behaviours among `bundles`. Throws DataError when it cannot be read.
CriticalRefills ReadCriticalRefills(const engine::Path& bundles);

} // namespace sandbox::battle
