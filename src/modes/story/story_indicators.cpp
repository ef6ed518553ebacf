/*
 * Decides when the story and sponsor markers show, from the master tables, server time and the
 * player's progress. The locked cover and the red dot are worked out afresh on each call, while
 * the reward marker also remembers the earliest moment the box is ready. Its check both answers
 * whether to show the reward and records that moment, which activation then uses to start a wait
 * that refreshes the icon.
 */
#include "modes/story/story_indicators.h"

#include "core/debug.h"
#include "core/util.h"
#include "data/assets/resource_manager.h"
#include "data/master/defs/defs_scenario.h"
#include "data/master/global_value.h"
#include "data/master/master_data_extension.h"
#include "data/master/master_table.h"
#include "modes/story/scenario_manager.h"
#include "modes/story/sponsor/sponsor_battle_open_ui.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "ui/widgets.h"

ENGINE_REGISTER(ScenarioLock)
ENGINE_REGISTER(ScenarioProgressChecker, UpdateIcon)
ENGINE_REGISTER(StoryAndSponsorIndicator, UpdateIndicator)
ENGINE_REGISTER(ZizoduZidezScenario)

using DefsScenario::EpisodeStatus;

// A missing table row returns before SetActive, so the cover keeps its present state although the
// answer is locked.
bool ScenarioLock::SetLock(uint32_t spotMasterID)
{
    const auto spot = MasterTable::Instance()->GetMasterSpotInfo(spotMasterID);
    if (!spot) {
        Debug::LogErrorFormat("spot에 대한 정보가 없습니다 MasterID : {0}", spotMasterID);
        return true;
    }
    const auto episode = MasterTable::Instance()->GetMasterEpisodeInfo(spot->GroupID, spot->Episode);
    if (!episode) {
        Debug::LogErrorFormat("spot에 대한 정보가 없습니다 groupID : {0}, episode : {1}", spot->GroupID, spot->Episode);
        return true;
    }
    if (textureEpisode) {
        textureEpisode->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            ScenarioManager::StoryAssetBundleName, Format("{0}_Disable", episode->CoverTextureName),
            LoadedAssetType::OutGameAsset));
    }
    if (labelEpisode)
        labelEpisode->SetText(Localize(episode->Name));
    const EpisodeStatus status = MasterDataExtension::GetStatus(*spot);
    const bool locked = status == EpisodeStatus::LOCK_BY_EPISODE_STEP || status == EpisodeStatus::LOCK_BY_LEVEL;
    SetActive(locked);
    return locked;
}

void ScenarioProgressChecker::OnActivate()
{
    UpdateIcon();
    // UpdateIcon has to run first, because its CheckReward fills in t. While t is still unset, a
    // player without stars gets no wait.
    if (t)
        StartRoutine(_WaitForReady(*t));
}

Routine ScenarioProgressChecker::_WaitForReady(DateTime readyTime)
{
    const double seconds = (readyTime - Util::GetServerTime()).TotalSeconds();
    if (seconds > 0)
        co_await engine::Seconds(static_cast<float>(seconds));
    UpdateIcon();
}

void ScenarioProgressChecker::UpdateIcon()
{
    objectNew->SetActive(false);
    objectReward->SetActive(CheckReward());
}

bool ScenarioProgressChecker::ChapterLockCheck(uint32_t Difficulty)
{
    const auto below = ScenarioManager::Instance()->GetRecentlyPlayInfo(Difficulty - 1);
    // Difficulty 2 is locked while difficulty 1 stands at chapter 1, and opens once chapter 2 is
    // recorded there.
    return below && below->story_chapter < 2;
}

uint32_t ScenarioProgressChecker::GetTimeDuration()
{
    return GlobalValue::Instance()->story_box_cooltime_sec;
}

bool ScenarioProgressChecker::CheckReward()
{
    const Ref<ScenarioManager> story = ScenarioManager::Instance();
    if (story->StarCount() == 0)
        return false;
    bool ready = false;
    for (uint32_t difficulty = 1; difficulty <= ScenarioManager::ChapterDictionary().size(); ++difficulty) {
        if (ChapterLockCheck(difficulty))
            continue;
        // Without an earlier opening the sum starts at the minimum date, so the box is ready at
        // once. Opened at 10:00 with a cooldown of 3600, it is ready at 11:00.
        const DateTime readyTime = story->LastOpenDateTime().value_or(DateTime::Min()).AddSeconds(GetTimeDuration());
        if (!t || *t > readyTime)
            t = readyTime;
        ready = ready || Util::GetServerTime() >= readyTime;
    }
    return ready;
}

bool StoryAndSponsorIndicator::CheckStoryBox()
{
    return ScenarioManager::Instance()->CheckStoryBoxOpen();
}

bool StoryAndSponsorIndicator::CheckSponsorLeague() const
{
    // With the default of 7, a highest league id of 6 fails and 7 passes.
    return SponsorBattleOpenUI::CheckFirstOpen() &&
           LocalUserData::Instance()->user_highest_league_master_id >= SponsorLeagueUnlockLeagueID;
}

void StoryAndSponsorIndicator::UpdateIndicator()
{
    // Either half is enough for the dot, so the sponsor check runs only when the story half is off
    // or not ready.
    const bool dot =
        (CheckStory && CheckStoryBox()) || (!(CheckStory && CheckStoryBox()) && CheckSponsor && CheckSponsorLeague());
    if (redDotIndicator)
        redDotIndicator->SetActive(dot);
}
