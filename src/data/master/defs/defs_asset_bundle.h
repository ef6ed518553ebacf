/*
 * Gives each bundle name one spelling as a compile-time constant, shared by every file that
 * includes it.
 */
#pragma once

/// The asset bundles that code names itself. Most others are named by table rows.
namespace DefsAssetBundle {

inline constexpr char BattleAI[] = "battle_ai";
inline constexpr char BattleCamera[] = "battle_camera";
inline constexpr char BattlePlayer[] = "battle_player";
inline constexpr char BattleSkill[] = "battle_skill";
// Begins with the whole text of `BattleSkill`, so match bundle names in full and not by prefix.
inline constexpr char BattleSkillBehaviour[] = "battle_skill_behaviour";
inline constexpr char BattleStatusEffect[] = "battle_statuseffect";
inline constexpr char BattleState[] = "battle_state";
inline constexpr char Car[] = "car";
inline constexpr char UIBattle[] = "ui_battle";
inline constexpr char Sound[] = "sound";
inline constexpr char Story[] = "story";
inline constexpr char Tutorial[] = "tutorial";
// The text has cutscene before player, the reverse of the constant's name.
inline constexpr char playerCutscene_AssetBundleName[] = "battle_cutscene_player";
inline constexpr char BattleComponent[] = "battle_component";

} // namespace DefsAssetBundle
