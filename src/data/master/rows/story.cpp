/*
 * Interprets raw story columns: a completion text becomes an enum value, the ids that are set
 * decide a step's kind, and a position text becomes a vector.
 */
#include "data/master/rows/story.h"

#include "data/master/master_table.h"
#include "engine/base/text.h"

namespace MasterData {

DefsScenario::CompleteType MasterStorySpotInfo::CompleteConditionType() const
{
    using enum DefsScenario::CompleteType;
    constexpr std::pair<std::string_view, DefsScenario::CompleteType> kNames[] = {
        {"Fame", FAME},          {"Battle", BATTLE},     {"UserLevel", USER_LEVEL}, {"JoinSponsor", JOIN_SPONSOR},
        {"GunLevel", GUN_LEVEL}, {"Tutorial", TUTORIAL},
    };
    for (const auto& [name, type] : kNames) {
        // The match is exact and case-sensitive; other texts, the empty one included, end in
        // `NONE`.
        if (name == CompleteType)
            return type;
    }
    return NONE;
}

DefsScenario::StepType MasterStoryStepInfo::StepType() const
{
    using enum DefsScenario::StepType;
    // The order of these tests is a priority: a step with both a cut-scene and a boss battle
    // counts as `CutScene`. `Type` matters only when all five ids are 0.
    if (CutSceneID != 0)
        return CutScene;
    if (StoryJobID != 0)
        return Job;
    if (StoryDialogueID != 0)
        return Dialog;
    if (StoryMapPathGroupID != 0)
        return Battle;
    if (BossBattleID != 0)
        return BossBattle;
    return Type == "Tutorial" ? Tutorial : None;
}

Shared<MasterStoryCutSceneInfo> MasterStoryStepInfo::CutSceneInfo() const
{
    return MasterTable::Instance()->GetMasterStoryCutSceneInfo(CutSceneID);
}

Vec3 MasterDialogueData::speakerPos() const
{
    std::vector<std::string> parts = engine::Split(SpeakerPos, ',');
    // Guarantees the three parts that `axis` indexes and drops extra ones: "12,-3" gives (12, -3,
    // 0).
    parts.resize(3);
    const auto axis = [&](size_t i) { return static_cast<float>(engine::ParseNumber<int32_t>(parts[i]).value_or(0)); };
    return {axis(0), axis(1), axis(2)};
}

} // namespace MasterData
