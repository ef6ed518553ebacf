/*
 * Shows the set of social buttons that fits the platform now in use and passes their presses on.
 * Activation reads the current platform from PlatformManager and picks the Google Play Games or
 * the Game Center entry of the selector. The two Show methods go through PlatformManager, while
 * ResetAchievement goes to AchievementManager.
 */
#include "lobby/shell/achievement_manager.h"
#include "platform/platform_manager.h"
#include "ui/object_selector.h"

/// The buttons for the achievements and leaderboards of the platform that the player is signed in with.
class PlatformSocialSelector : public Component {
    enum class SocialType { GooglePlayGames, GameCenter };

    void OnActivate() override
    {
        // The platform can be null, so it is tested before its type is read. With no platform, or
        // one of another type, the selector is left as it was.
        const Ref<BasePlatform> platform = PlatformManager::Instance()->GetNowPlatform();
        if (platform && platform->PlatformType() == WAS_PLATFORM_TYPE::PLATFORM_GOOGLE)
            selector->Select(SocialType::GooglePlayGames);
        else if (platform && platform->PlatformType() == WAS_PLATFORM_TYPE::PLATFORM_GAMECENTER)
            selector->Select(SocialType::GameCenter);
    }

    void ShowAchimentUI()
    {
        Debug::Log("[Achievement]", "ShowAchimentUI");
        PlatformManager::Instance()->ShowAchimentUI();
    }

    void ShowLeaderboardUI()
    {
        Debug::Log("[Achievement]", "ShowLeaderboardUI");
        PlatformManager::Instance()->ShowLeaderboardUI();
    }

    void ResetAchievement()
    {
        Debug::Log("[Achievement]", "ResetAchievement");
        ZANTO_ACHIEVEMENT::AchievementManager::Instance()->ResetAchievement();
    }

    Ref<ObjectSelector> selector;

    ENGINE_COMPONENT(PlatformSocialSelector, Component, selector)
};
ENGINE_REGISTER(PlatformSocialSelector, ShowAchimentUI, ShowLeaderboardUI, ResetAchievement)
