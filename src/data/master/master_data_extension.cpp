/*
 * Answers questions that need both a master row and the player's state: how far a spot or episode
 * is, what a reward is called, and whether a guide is due. The story answers all reduce to
 * comparing two places, the one asked about and the one the progress has reached, after which some
 * overloads add a level or fame check. The guide answers go through CheckCondition, once with the
 * condition that makes a guide available and once with the one that completes it. Nothing is
 * stored here; each call reads the profile, the tables and the tutorial state afresh.
 */
#include "data/master/master_data_extension.h"

#include "core/story_link.h"
#include "core/tutorial_link.h"
#include "data/assets/zanto_player_prefs.h"
#include "data/master/defs/defs_reward.h"
#include "data/master/defs/defs_string.h"
#include "data/master/master_table.h"
#include "data/master/rows/columns.h"
#include "data/master/rows/lobby.h"
#include "data/story/episode_info.h"
#include "data/story/story_play_info.h"
#include "data/story/story_tables.h"
#include "net/web/local_user_data.h"

namespace MasterDataExtension {

using namespace MasterData;
using DefsReward::RewardType;
using DefsScenario::EpisodeStatus;

namespace {

/// A chapter, and a spot or an episode within it.
using Place = std::pair<uint32_t, uint32_t>;

// Pairs compare by chapter first and by the second number only within the same chapter. With {2,
// 3} reached, {1, 9} is REWARDED, {2, 3} is PLAYING, and {2, 4} and {3, 1} are locked.
EpisodeStatus StatusAt(Place place, Place reached)
{
    if (place == reached)
        return EpisodeStatus::PLAYING;
    return place < reached ? EpisodeStatus::REWARDED : EpisodeStatus::LOCK_BY_EPISODE_STEP;
}

EpisodeStatus StatusAt(Place spot, const Shared<WASObject_Story>& progress)
{
    return progress ? StatusAt(spot, {progress->story_chapter, progress->story_spot})
                    : EpisodeStatus::LOCK_BY_EPISODE_STEP;
}

// Judges by progress alone, without the fame check that GetStatus adds for the same selection. A
// chapter and a spot must both be selected, since they are dereferenced directly.
EpisodeStatus StatusOfSelection(const StoryPlayInfo& playInfo)
{
    return StatusAt({playInfo.SelectedChapter()->Chapter, playInfo.SelectedSpot()->Spot}, playInfo.Progress());
}

/// A list that the profile lacks reads as empty, and satisfies not even a count of 0.
template <class List>
bool HoldsAtLeast(const List& list, uint32_t count)
{
    return !list.empty() && list.size() >= count;
}

} // namespace

EpisodeStatus GetStatus(const MasterStorySpotInfo& spot, uint32_t difficulty, uint32_t chapter)
{
    return StatusAt({chapter, spot.Spot}, StoryLink::Get().GetRecentlyPlayInfo(difficulty));
}

EpisodeStatus GetStatus(const MasterStorySpotInfo& spot)
{
    // The spot's GroupID has to name an existing chapter, whose row supplies the difficulty and
    // chapter number.
    const Shared<MasterStoryChapterInfo> chapter = MasterTable::Instance()->GetMasterChapterInfo(spot.GroupID);
    return GetStatus(spot, chapter->Difficulty, chapter->Chapter);
}

EpisodeStatus GetStatus(const EpisodeInfo& episode)
{
    const Shared<WASObject_Story> progress = StoryLink::Get().GetRecentlyPlayInfo(episode.Difficulty());
    if (!progress)
        return EpisodeStatus::LOCK_BY_EPISODE_STEP;
    const auto spot =
        StoryTables::GetMasterSpotInfo(progress->story_difficulty, progress->story_chapter, progress->story_spot);
    // Without such a spot the progress has run past the end of the chapter.
    const uint32_t reached = spot ? spot->Episode : std::numeric_limits<uint32_t>::max();
    // Progress is kept as a spot but compared here as that spot's episode. If the spot reached
    // belongs to episode 2, episode 1 is REWARDED, 2 is PLAYING and 3 is locked. With the maximum
    // as the episode reached, the whole chapter reads as REWARDED and the next one stays locked.
    const EpisodeStatus status = StatusAt({episode.Chapter(), episode.Episode()}, {progress->story_chapter, reached});
    // Only the current episode is held to the level, so a finished one stays REWARDED whatever
    // level it asks for.
    if (status == EpisodeStatus::PLAYING && LocalUserData::Instance()->user_level < episode.LevelRequired())
        return EpisodeStatus::LOCK_BY_LEVEL;
    return status;
}

EpisodeStatus GetStatus(const StoryPlayInfo& playInfo)
{
    const EpisodeStatus status = StatusOfSelection(playInfo);
    if (status != EpisodeStatus::PLAYING)
        return status;
    const Shared<MasterStoryChapterInfo>& chapter = playInfo.SelectedChapter();
    const auto spot =
        StoryTables::GetMasterSpotInfo(chapter->Difficulty, chapter->Chapter, playInfo.SelectedSpot()->Spot);
    // The spot's LevelRequired is measured against fame here, not against user_level. cmp_less
    // compares by value even if one side is signed and the other unsigned. A spot without a row
    // sets no requirement.
    const bool lacksFame = spot && std::cmp_less(LocalUserData::Instance()->user_highest_fame, spot->LevelRequired);
    return lacksFame ? EpisodeStatus::LOCK_BY_LEVEL : EpisodeStatus::PLAYING;
}

bool IsLocked(const MasterStorySpotInfo& spot)
{
    // This overload looks at neither level nor fame, so the current spot counts as open even where
    // the StoryPlayInfo overload reports LOCK_BY_LEVEL.
    const EpisodeStatus status = GetStatus(spot);
    return status == EpisodeStatus::LOCK_BY_EPISODE_STEP || status == EpisodeStatus::LOCK_BY_LEVEL;
}

bool IsEpisodeComplete(const StoryPlayInfo& playInfo)
{
    return StatusOfSelection(playInfo) == EpisodeStatus::REWARDED;
}

bool IsAlreadyStepCompleted(const StoryPlayInfo& playInfo, uint32_t play_step)
{
    // The step reached is itself not done yet: with story_step 3, steps 1 and 2 count as completed
    // and 3 does not. In a completed spot every step counts.
    return IsEpisodeComplete(playInfo) || (playInfo.Progress() && play_step < playInfo.Progress()->story_step);
}

bool IsAvailableSpecialReward(const MasterStorySpotInfo& spot)
{
    return spot.RewardAmount != 0;
}

bool IsContainDialogue(const MasterStoryStepInfo& step)
{
    return step.StoryDialogueID != 0;
}

bool IsContainStep(const MasterStorySpotInfo& spot, DefsScenario::StepType type)
{
    // StepIDs is a list such as "11/12/13". The search stops at the first step of the wanted type;
    // an id without a row is passed over.
    return std::ranges::any_of(IdsIn(spot.StepIDs, '/'), [type](uint32_t id) {
        const Shared<MasterStoryStepInfo> step = MasterTable::Instance()->GetMasterStoryStepInfo(id);
        return step && step->StepType() == type;
    });
}

bool IsTutorialSpot(const Shared<MasterStorySpotInfo>& spot)
{
    const Shared<MasterStoryChapterInfo> chapter = spot ? StoryTables::GetChapterInfo(spot) : nullptr;
    // A null spot leaves the chapter null, so the first test ends the expression before spot is
    // dereferenced.
    return chapter && chapter->Difficulty == 1 && chapter->Chapter == 1 && spot->Episode == 1 &&
           spot->Spot <= StoryPlayInfo::_tutorialLastSpot;
}

std::string GetRewardName(uint32_t type1, uint32_t type2, uint32_t amount)
{
    std::string key;
    switch (static_cast<RewardType>(type1)) {
    case RewardType::DM: key = "DM"; break;
    case RewardType::GOLD: key = "Gold"; break;
    case RewardType::GEM: key = "Gem"; break;
    case RewardType::CURRENCY:
        key = Numbered<uint32_t, std::string>(
            type2, {"Label_BAC_Ticket_Reward", "Label_NE_Ticket_Reward", "Label_CC_Ticket_Reward"});
        break;
    case RewardType::WILD_CARD:
        key = Numbered<uint32_t, std::string>(
            type2, {"Label_Normal_WildCard", "Label_Rare_WildCard", "Label_Unique_WildCard"});
        break;
    default: break;
    }
    // An unlisted reward type leaves the key empty and skips the text lookup.
    return key.empty() ? "" : Localize(key, amount);
}

std::string GetRewardSpriteName(uint32_t type1, uint32_t type2, uint32_t amount, bool grayColor)
{
    // An amount of zero has no sprite, although GetRewardName still gives it a name.
    if (amount == 0)
        return "";
    // The shade applies to the three currencies, as in "Money_Ico_Gray"; tickets and wildcards
    // look the same either way.
    const std::string shade = grayColor ? DefsString::PathGray : "";
    switch (static_cast<RewardType>(type1)) {
    case RewardType::DM: return "BlackMoney_Ico" + shade;
    case RewardType::GOLD: return "Money_Ico" + shade;
    case RewardType::GEM: return "Cash_Ico" + shade;
    case RewardType::CURRENCY:
        // The sprite numbers run 00, 02, 01, so sorting them would exchange the pictures of two
        // tickets.
        return Numbered<uint32_t, std::string>(type2, {"BINGO_Present_00", "BINGO_Present_02", "BINGO_Present_01"});
    case RewardType::WILD_CARD:
        return Numbered<uint32_t, std::string>(type2, {"BINGO_Present_06", "BINGO_Present_07", "BINGO_Present_08"});
    default: return "";
    }
}

// The type decides what the value means: a level, a row id, a tutorial or a least count. The id
// matters for "Count" alone.
bool CheckCondition(std::string_view type, uint32_t value, uint32_t id)
{
    const auto profile = LocalUserData::Instance();
    if (type == "League")
        return profile->CheckLeagueUnlock(value);
    if (type == "Level")
        return profile->user_level >= value;
    if (type == "Spot") {
        const Shared<MasterStorySpotInfo> spot = MasterTable::Instance()->GetMasterSpotInfo(value);
        return spot && GetStatus(*spot) == EpisodeStatus::REWARDED;
    }
    if (type == "Costume")
        return HoldsAtLeast(profile->costume, value);
    if (type == "Accessory")
        return HoldsAtLeast(profile->acc, value);
    if (type == "Addon")
        return HoldsAtLeast(profile->gun_addon, value);
    if (type == "Tutorial")
        return TutorialLink::Get().GetState(static_cast<TutorialID>(value)) == TutorialState::CLEAR;
    // Guide 7 keeps its count under "ContentsGuideCount_7". A missing entry reads as 0, which
    // already meets a value of 0.
    if (type == "Count")
        return std::cmp_greater_equal(ZantoPlayerPrefs::GetInt(Format("ContentsGuideCount_{0}", id), 0), value);
    // This exact text marks a condition that is not met; any other unlisted text, the empty one
    // included, passes.
    return type != "Invaild";
}

bool IsGuideAvailable(const Shared<MasterContentsGuide>& guide)
{
    const TutorialLink& tutorials = TutorialLink::Get();
    if (!guide || !tutorials.Active())
        return false;
    // A guide that ends with a tutorial waits while a different one plays. With tutorial 5
    // playing, a guide completed by 6 is held back, and one completed by 5 goes on to its own
    // condition.
    const bool waitsForAnotherTutorial = guide->CompleteType == "Tutorial" && tutorials.isPlaying() &&
                                         tutorials.PlayingTutorialID() != static_cast<TutorialID>(guide->CompleteValue);
    return !waitsForAnotherTutorial && CheckCondition(guide->ConditionType, guide->Value, guide->ID);
}

bool IsClear(const Shared<MasterContentsGuide>& guide)
{
    return !guide || !TutorialLink::Get().Active() ||
           CheckCondition(guide->CompleteType, guide->CompleteValue, guide->ID);
}

} // namespace MasterDataExtension
