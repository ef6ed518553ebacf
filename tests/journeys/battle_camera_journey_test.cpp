/*
 * Drives a real duel through the player's own controls and checks what the cameras do in it. A
 * hook run after each frame samples a camera, and the assertions then judge the peaks or the whole
 * curve rather than a single moment. The first test measures recoil, a knock-back and the grey of
 * a loss; the second follows a rifle's zoom and the lean of its scope. Both need the gunner
 * standing before they begin, and each hook is replaced or removed once its stretch is over.
 */
#include "battle/camera/camera_shake.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/in_game_ui.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit.h"
#include "data/battle/player_info.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/widget.h"
#include "presentation/effects/camera_image_effects.h"
#include "presentation/effects/screen_effect_manager.h"
#include "sandbox/account.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/sandbox.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <algorithm>

namespace {

constexpr uint32_t kStitcher = 201;  ///< Fires for as long as it is held.
constexpr uint32_t kLongshore = 401; ///< A rifle that magnifies 2.5 times, through its scope.
constexpr float kStandingFov = 52;

/// The largest offset and tilt, each axis on its own, that the main camera was given over a stretch of frames.
struct Kick {
    Vec3 offset{};
    Vec3 tilt{};
};

/// Degrees from -180 to 180.
float Signed(float degrees)
{
    // Only angles above 180 are moved: 350 becomes -10, while 180 and anything below it pass
    // unchanged.
    return degrees > 180 ? degrees - 360 : degrees;
}

/// The battle as it is drawn through its cameras, with a machine gun in hand and a rifle to swap to.
class BattleCameraJourney : public RecordedJourney {
protected:
    BattleCameraJourney()
    {
        EquipShootersGuns(sandbox, kStitcher, kLongshore);
        AsDeveloper();
    }

    static Ref<InGameCameraManager> Cameras() { return GameManager::Instance()->cameraManager; }
    static Ref<ZantoFPSCamera> Shaker() { return Cameras()->MainGameCamera()->GetComponent<ZantoFPSCamera>(); }

    void IntoTheDuelStanding()
    {
        player.EnterLobby();
        EnterDuelByTheDevelopersButton(player);
        // The duel begins in cover, so this tap brings the gunner up; the wait lets the move
        // finish before anything is measured.
        player.Tap("FirePanel/Cover").Wait(1.5f);
    }

    /// From now on, the kick of every frame is taken into `kick`.
    void WatchTheKicks()
    {
        // Cleared on every call, so the peaks of an earlier stretch cannot satisfy the checks of
        // the next one.
        kick = {};
        player.afterFrame = [this](double) {
            const SceneObject& camera = Cameras()->MainGameCamera()->GetObject();
            const Vec3 euler = engine::ToEuler(camera.LocalRotation());
            // Each axis keeps its own peak, so the three values may come from different frames.
            kick.offset = glm::max(kick.offset, glm::abs(camera.LocalPosition()));
            // Without the signed form a tilt of -1 degree, read as 359, would swamp every real
            // peak.
            kick.tilt = glm::max(kick.tilt, glm::abs(Vec3{Signed(euler.x), Signed(euler.y), Signed(euler.z)}));
        };
    }

    void ExpectWithinTheLimits(std::string_view what) const
    {
        // The limits are read from the live component, so retuning them does not break the test;
        // the small margins only absorb float rounding.
        const ZantoFPSCamera& shaker = *Shaker();
        EXPECT_LE(kick.offset.x, shaker.maxXPosition + 1e-4f) << what;
        EXPECT_LE(kick.offset.y, shaker.maxYPosition + 1e-4f) << what;
        EXPECT_LE(kick.offset.z, shaker.maxZPosition + 1e-4f) << what;
        EXPECT_LE(kick.tilt.x, shaker.maxXAxisRotation + 1e-3f) << what;
        EXPECT_LE(kick.tilt.z, shaker.maxZAxisRotation + 1e-3f) << what;
        EXPECT_NEAR(kick.tilt.y, 0, 1e-3f) << what << " never turns the view sideways";
    }

    Kick kick;
};

} // namespace

TEST_F(BattleCameraJourney, FiringAndAHeadShotTakenKickTheViewWithinItsLimitsAndALossFadesToGrey)
{
    IntoTheDuelStanding();
    WatchTheKicks();
    // The half second after the release keeps the view's return under watch as well.
    player.Hold("FirePanel/Fire").Wait(1).Look("camera-firing").Wait(1).Release().Wait(0.5f);
    ExpectWithinTheLimits("firing");
    EXPECT_GT(kick.tilt.x, 0.02f) << "each shot tips the view up a little";

    // The server's record of a critical hit to the head knocks the gunner's view back.
    auto& server = sandbox.Find<sandbox::BattleServer>();
    const Ref<ShooterBase> mine = BattlePlayerManager::Instance()->GetUserPlayer()->GetMainShooter();
    const int32_t unit = mine->GetIDs().unit_id;
    const std::string room = server.LiveRooms().at(0);
    // A second's rest lets the firing's kick settle before the peaks are cleared, so what follows
    // belongs to the hit.
    player.Wait(1);
    WatchTheKicks();
    ZantoPacket::DamageTypeUnit headShot;
    headShot.attack_type = ZantoPacket::AttackTypeEnum::AtkCritical;
    headShot.defense_type = DefenseTypeEnum::DefShooterHead;
    // The call takes the hit points to be left, not the damage: a gunner at 100 would be set to
    // 90.
    ASSERT_TRUE(server.SetHitPoints(room, unit, server.HitPoints(room, unit).value() - 10, headShot));
    player.Wait(0.15f).Look("camera-knocked-back").Wait(1);
    ExpectWithinTheLimits("knocked back");
    EXPECT_GT(kick.tilt.x, 1.5f) << "a knock-back tips the view harder than a shot";
    player.afterFrame = nullptr;

    // A loss drains the colour from the end's flight over a second.
    const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
    std::vector<float> grey;
    player.afterFrame = [&](double) {
        const Ref<engine::Camera> cinema = Cameras()->CinematicCamera();
        const Ref<CustomGrayscale> fade = cinema->GetComponent<CustomGrayscale>();
        // Frames before the effect is switched on add nothing, so the first sample is the start of
        // the fade.
        if (fade && fade->IsEnabled())
            grey.push_back(fade->grayRatio);
    };
    // Naming a team other than the player's as the winner makes this a loss.
    server.EndRoom(room, myTeam + 1);
    // Stops at 0.9 so that the picture is taken while the view is grey; the result popup ends the
    // wait if that is never reached. Sampling goes on through the next wait, where the peak may
    // still rise.
    player.WaitUntil([&] { return (!grey.empty() && grey.back() > 0.9f) || player.Sees("GameResultPopup"); },
                     "the picture grey", 20);
    player.Look("camera-grey");
    player.WaitUntil([&] { return player.Sees("GameResultPopup"); }, "the result", 20);
    ASSERT_FALSE(grey.empty()) << "the loss's flight is greyed";
    EXPECT_GT(std::ranges::max(grey), 0.95f) << testing::PrintToString(grey);
    const auto greyest = std::ranges::max_element(grey);
    // Only the samples up to the first peak must rise; what comes after it is free to fall.
    EXPECT_TRUE(std::is_sorted(grey.begin(), greyest)) << "the grey deepens";
    // A jump straight to grey would put the peak at index 0; here at least 20 samples must come
    // before it.
    EXPECT_GE(greyest - grey.begin(), 20) << "over many frames";
    player.afterFrame = nullptr;
}

TEST_F(BattleCameraJourney, ARifleZoomsToItsFieldOfViewOverItsZoomTimeAndItsScopeTurnsWithTheAim)
{
    IntoTheDuelStanding();
    player.Tap("GunSwap/Swap");
    player.WaitUntil([&] { return player.Reads("GunSwap") == "Longshore"; }, "the rifle up", 5);
    player.Wait(1.5f);
    const Ref<engine::Camera> view = Cameras()->MainGameCamera();
    EXPECT_NEAR(view->fieldOfView, kStandingFov, 0.01f);

    // The press takes aim through the scope: the view narrows to a 2.5th over the rifle's 0.15 s.
    std::vector<std::pair<float, float>> zoom;
    const float start = engine::Time::RealNow();
    player.afterFrame = [&](double) { zoom.emplace_back(engine::Time::RealNow() - start, view->fieldOfView); };
    player.Hold("FirePanel/Fire").Wait(0.5f);
    player.afterFrame = nullptr;
    // 52 / 2.5 gives 20.8 degrees.
    const float zoomed = kStandingFov / 2.5f;
    EXPECT_NEAR(view->fieldOfView, zoomed, 0.01f);
    ASSERT_FALSE(zoom.empty());
    // The first sample near half of the 0.15 s must lie strictly between the ends, above 21.8 and
    // below 51, which rules out both an instant cut and a late start.
    const auto midway = std::ranges::find_if(zoom, [](const auto& sample) { return sample.first >= 0.07f; });
    ASSERT_NE(midway, zoom.end());
    EXPECT_LT(midway->second, kStandingFov - 1) << "on its way at " << midway->first << " s";
    EXPECT_GT(midway->second, zoomed + 1) << "not there yet at " << midway->first << " s";
    // Arrival is the first sample at or under 20.81 degrees, and it must come between 0.10 and
    // 0.20 s after the press.
    const auto there = std::ranges::find_if(zoom, [&](const auto& sample) { return sample.second <= zoomed + 0.01f; });
    ASSERT_NE(there, zoom.end());
    EXPECT_NEAR(there->first, 0.15f, 0.05f) << "the zoom takes the rifle's time";

    // A second finger aims while the first holds the trigger; the scope leans with the drag.
    const Ref<BaseScreenEffect> scope = GameManager::Instance()->inGameUI()->screenEffectManager->Find("DefaultScope");
    ASSERT_TRUE(scope && scope->IsActive()) << "the scope is on";
    player.Look("camera-zoomed");
    const Vec2 aim{420, 300};
    engine::InputFeed::Press(aim, 1);
    player.Step();
    // Eight moves of 12 units, each given its own frame, carry the finger 96 units to the right,
    // the same point where it is lifted below.
    for (int step = 1; step <= 8; ++step) {
        engine::InputFeed::Move(aim + Vec2{12.f * step, 0}, 1);
        player.Step();
    }
    // Read while the second finger is still down, before its release can change the lean.
    const float lean = Signed(engine::ToEuler(scope->GetObject().LocalRotation()).z);
    EXPECT_NE(lean, 0) << "the scope turns with the aim";
    EXPECT_LE(std::abs(lean), ScopeScreenEffect::_maxRotation + 1e-3f);
    player.Look("camera-scope-turned");
    engine::InputFeed::Release(aim + Vec2{96, 0}, 1);
    player.Release().Wait(1);
    EXPECT_NEAR(view->fieldOfView, kStandingFov, 0.01f) << "the shot ends the zoom";
}
