/*
 * Holds the league grades with their names as text, and the condition codes of league missions.
 */
#pragma once

#include "core/prelude.h"

namespace DefsLeague {

ENGINE_ENUM(LeagueGrade, None, Bronze, Silver, Gold, Platinum, StreetBoss, UnderBoss, GodFather);

inline constexpr int timeLeagueUpdateTerm = 30;
inline constexpr int GofFatherMinRank = 99999999;
inline constexpr int LeaguePromoteFameLengthLimit = 6;

// These texts match the enumerators of `LeagueGrade` letter for letter; `None` has no text.
inline constexpr char Bronze[] = "Bronze";
inline constexpr char Silver[] = "Silver";
inline constexpr char Gold[] = "Gold";
inline constexpr char Platinum[] = "Platinum";
inline constexpr char StreetBoss[] = "StreetBoss";
inline constexpr char UnderBoss[] = "UnderBoss";
inline constexpr char GodFather[] = "GodFather";

} // namespace DefsLeague

/// What a league mission can ask for: a kind of condition, then its value.
namespace DefsBattleMission {

// Counts on from 201, so `SkillID` is 204.
ENGINE_ENUM(BattleMissionCondition1, GunCompany = 201, GunCategory, GunID, SkillID);
ENGINE_ENUM(BattleMissionCondition2_GunCompany, AllCompany, BAC, NE, CC, SA);
// The order differs from `GunCategory`: `Machine` is 4 here and 1 there, and 0 means all here but
// `Pistol` there. Convert by name, not by number.
ENGINE_ENUM(BattleMissionCondition2_GunCategory, All, Pistol, Shotgun, Rifle, Machine);
ENGINE_ENUM(BattleMissionCondition2_GunID, All);
ENGINE_ENUM(BattleMissionCondition2_SkillID, All);

} // namespace DefsBattleMission
