/*
 * Builds load names by joining the header's prefixes to the caller's part with no separator in
 * between, while the two player getters return bare names without a folder.
 */
#include "core/path_getter.h"

#include "engine/base/format.h"

namespace ZANTO::PathGetter {

using engine::Format;

std::string GetCsvFilePath(std::string_view fileName)
{
    return Format("{0}{1}", CSVPath, fileName);
}

std::string GetBattlePlayerPath(bool bUser)
{
    return bUser ? "UserPlayer" : "Player";
}

std::string GetBattlePlayerShooterPath(bool bUser)
{
    return bUser ? "UserShooter" : "Shooter";
}

std::string GetCarLockPath()
{
    return Format("{0}Lock", unitPropCarLock);
}

std::string GetCarBoxPath(UNIT_BOX_SIZE_TYPE sizeType)
{
    return Format("{0}Box{1}", unitPropCarBox, sizeType);
}

std::string GetCarBoxModelPath(UNIT_PROP_TYPE propType, UNIT_BOX_SIZE_TYPE sizeType)
{
    return Format("{0}{1}{2}", unitPropCarBoxModel, propType, sizeType);
}

std::string GetCarBrokenBoxModelPath(UNIT_BOX_SIZE_TYPE sizeType)
{
    // This prefix ends in the start of an asset name rather than a slash, so the size completes
    // that name.
    return Format("{0}{1}", unitPropCarBrokenBoxModel, sizeType);
}

std::string GetCarBoxPositionSetHolder(std::string_view name)
{
    return Format("{0}{1}", unitPropCarBoxPositionSet, name);
}

std::string GetBattleUITemplatePath(std::string_view name)
{
    return Format("{0}{1}", battleInterface, name);
}

std::string GetSoundEffectSetPath()
{
    return Format("{0}SoundEffectSet", battleCommon);
}

std::string GetDefaultScenePath(std::string_view fileName)
{
    // The one getter that puts ResourceRoot in front: "Intro" becomes
    // "Assets/01_BuiltInAsset/Resources/Scene/Intro".
    return Format("{0}{1}{2}", ResourceRoot, defaultScenePath, fileName);
}

} // namespace ZANTO::PathGetter
