#include "support/journey.h"

#include "app/game.h"
#include "core/ceo.h"
#include "core/settings.h"
#include "core/zq_scene_manager.h"
#include "engine/scene/world.h"
#include "sandbox/publisher/publisher.h"
#include "ui/popup_manager.h"

Player& JourneyPlayer::EnterLobby(LobbyArrivals arrivals)
{
    _sandbox.EditPlayer([&](sandbox::World& world, sandbox::Account& me) {
        auto& publisher = world.State<sandbox::PublisherState>();
        publisher.hasBanners = publisher.hasLobbyNotice = false;
        if (!arrivals.dailyReward)
            me.State<sandbox::LoginRewards>().lastClaim = world.now;
    });
    return TapThroughUntilLobby();
}

Player& JourneyPlayer::TapThroughUntilLobby()
{
    TapThroughUntil([] { return zqSceneManager::Instance()->NowZone() == GAME_ZONE_TYPE::Lobby; });
    WaitFor("LobbyMenuPopup");
    return WaitUntil(
        [] { return CEO::Instance()->popupManager->IsSettled() && !PopupManager::IsOpendPopup("FadeInOutPopup"); });
}

Player& JourneyPlayer::TakeTheDailyReward()
{
    WaitFor("DailyRewardPopup");
    Tap("NotificationPopup/Rewards").WaitForGone("NotificationPopup");
    return Tap("DailyRewardPopup/Close").WaitForGone("DailyRewardPopup");
}

Player& JourneyPlayer::TapThroughTo(std::string_view query)
{
    TapThroughUntil([&] { return Sees(query); });
    return WaitFor(query);
}

void JourneyPlayer::TapThroughUntil(const std::function<bool()>& arrived)
{
    // Looking at the screen costs more than a frame does.
    constexpr int kFramesPerLook = 6;
    constexpr float kLongestWay = 60;
    constexpr std::string_view kWayOn[] = {
        "DownloadPopup/Download",    "DownloadPopup/Continue",
        "MainTitlePopup/Start",      "KexCrossPromotionPopup/Label_Promotion_Next",
        "KexNoticeBoardPopup/Close", "Sheet/Device_Close",
    };

    const float deadline = Time::RealNow() + kLongestWay;
    while (!arrived() && Time::RealNow() < deadline) {
        const auto* button = std::ranges::find_if(kWayOn, [&](std::string_view query) { return CanTap(query); });
        if (button != std::end(kWayOn))
            Tap(*button);
        Step(kFramesPerLook);
    }
    WaitUntil(arrived, "the end of the way into the game", 0);
}

void Journey::_Launch()
{
    // Tests read the screen in English, whatever the machine's language.
    if (Settings::Current().deviceLanguage.empty())
        Settings::Current().deviceLanguage = "en";
    Settings::Current().TutorialActive = _tutorials == Tutorials::Played;
    StartGame();
}

void Journey::Relaunch()
{
    const engine::DateTime now = engine::DateTime::UtcNow();
    const engine::TimeSpan zone = engine::Clock::LocalOffset();
    engine::World::NotifyQuit();
    engine::Application::quitting.Raise();
    engine::World::Reset();

    engine::Clock::UseVirtual(now, zone);
    log.Listen();
    ConnectToSandbox();
    _Launch();
}
