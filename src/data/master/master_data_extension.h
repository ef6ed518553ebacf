#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_scenario.h"
#include "data/master/rows/row_types.h"

class EpisodeInfo;
class StoryPlayInfo;

/// Answers that take both master rows and the player's progress.
namespace MasterDataExtension {

// The story. A difficulty that the player has not begun is locked throughout.

DefsScenario::EpisodeStatus GetStatus(const MasterData::MasterStorySpotInfo& spot, uint32_t difficulty,
                                      uint32_t chapter);
DefsScenario::EpisodeStatus GetStatus(const MasterData::MasterStorySpotInfo& spot);
/// The current episode is also locked while the player's level is too low.
DefsScenario::EpisodeStatus GetStatus(const EpisodeInfo& episode);
/// The current spot is also locked while the player's highest fame is too low.
DefsScenario::EpisodeStatus GetStatus(const StoryPlayInfo& playInfo);
bool IsLocked(const MasterData::MasterStorySpotInfo& spot);
/// Whether the selected spot lies behind the player's progress.
bool IsEpisodeComplete(const StoryPlayInfo& playInfo);
bool IsAlreadyStepCompleted(const StoryPlayInfo& playInfo, uint32_t play_step);

bool IsAvailableSpecialReward(const MasterData::MasterStorySpotInfo& spot);
bool IsContainDialogue(const MasterData::MasterStoryStepInfo& step);
bool IsContainStep(const MasterData::MasterStorySpotInfo& spot, DefsScenario::StepType type);
/// The first four spots of the story, which the tutorials are woven into.
bool IsTutorialSpot(const Shared<MasterData::MasterStorySpotInfo>& spot);

// Labels of currencies, tickets and wildcards. They are empty for every other reward.

std::string GetRewardName(uint32_t type1, uint32_t type2, uint32_t amount);
std::string GetRewardSpriteName(uint32_t type1, uint32_t type2, uint32_t amount, bool grayColor);

// Guides. With tutorials switched off every guide is clear and none is available.

/// A condition of an unknown kind counts as met. `id` is the guide's.
bool CheckCondition(std::string_view type, uint32_t value, uint32_t id);
bool IsGuideAvailable(const Shared<MasterData::MasterContentsGuide>& guide);
bool IsClear(const Shared<MasterData::MasterContentsGuide>& guide);

} // namespace MasterDataExtension
