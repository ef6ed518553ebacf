/*
 * Holds the folders, name prefixes and fixed names of built-in assets, beside the functions that
 * join them to a caller's part. The joining adds no slash, so a folder constant has to end in one.
 * Changing a prefix moves every name built from it.
 */
#pragma once

#include "data/battle/unit_prop_types.h"

#include <string>
#include <string_view>

/// The names under which built-in assets are loaded. No file extension is ever added.
namespace ZANTO::PathGetter {

inline constexpr std::string_view ResourceRoot = "Assets/01_BuiltInAsset/Resources/";
inline constexpr std::string_view AIFalseBTPath = "FalseTree";
inline constexpr std::string_view CSVPath = "Data/Table/";
inline constexpr std::string_view defaultScenePath = "Scene/";
inline constexpr std::string_view unitPropCarLock = "Prefab/UnitProp/CarLock/";
inline constexpr std::string_view unitPropCarBox = "Prefab/UnitProp/CarBox/";
inline constexpr std::string_view unitPropCarBoxModel = "Prefab/UnitProp/CarBox/Model/";
// Not a folder: the box size is appended directly to "Broken_BOX".
inline constexpr std::string_view unitPropCarBrokenBoxModel = "Prefab/UnitProp/CarBox/Model/Broken_BOX";
inline constexpr std::string_view unitPropCarBoxPositionSet = "Prefab/UnitProp/CarBox/PositionSet/";
inline constexpr std::string_view battleInterface = "Prefab/UI/Battle/";
inline constexpr std::string_view battleCommon = "prefab/Battle/Common/";
// Complete as it stands, with its own extension.
inline constexpr std::string_view noImage = "Graphic/UI/NoImage.png";
inline constexpr std::string_view CarPinpointMat = "Amugona";
// Slot 0 takes the bundle and slot 1 the path. The two prefixes below repeat the fixed parts of
// this pattern, so the three have to change together.
inline constexpr std::string_view assetBundlePath = "AssetBundle:{0} Path:{1}";
inline constexpr std::string_view assetBundlePreFix = "AssetBundle:";
inline constexpr std::string_view assetBundlePathPreFix = "Path:";

std::string GetCsvFilePath(std::string_view fileName);
// The flag chooses between two fixed names, "UserPlayer" when set and "Player" otherwise.
std::string GetBattlePlayerPath(bool bUser);
std::string GetBattlePlayerShooterPath(bool bUser);
std::string GetCarLockPath();
std::string GetCarBoxPath(UNIT_BOX_SIZE_TYPE sizeType);
std::string GetCarBoxModelPath(UNIT_PROP_TYPE propType, UNIT_BOX_SIZE_TYPE sizeType);
std::string GetCarBrokenBoxModelPath(UNIT_BOX_SIZE_TYPE sizeType);
std::string GetCarBoxPositionSetHolder(std::string_view name);
std::string GetBattleUITemplatePath(std::string_view name);
std::string GetSoundEffectSetPath();
std::string GetDefaultScenePath(std::string_view fileName);

} // namespace ZANTO::PathGetter
