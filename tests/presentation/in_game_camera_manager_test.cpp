/*
 * Puts the battle's camera manager through its intro, the glide back, a change of aim target and
 * the grey fade, and checks which camera is in use, which one has the enabled listener and what
 * the battle is told. The fixture builds on the HUD fixture: it gives the battle manager a net
 * controller that counts, opens the HUD and only then takes the camera manager from the game
 * manager. The cases start a change with a call and check it at once or after frames or seconds
 * have run. A derived fixture asks for the intro in a battle type that skips it.
 */
#include "battle/camera/in_game_camera_manager.h"

#include "battle/camera/transform_movers.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/input/user_aim_control.h"
#include "battle/modes/net_controller_base.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "presentation/effects/camera_image_effects.h"
#include "presentation/sound/sound_manager.h"

#include <gtest/gtest.h>

namespace {

/// Counts the ready reports that would go to the battle server.
class CountingNetController : public NetControllerBase {
public:
    void Req_BS_Ready() override { ++readies; }

    int readies = 0;

    ENGINE_COMPONENT(CountingNetController, NetControllerBase)
};

ENGINE_REGISTER(CountingNetController)

/// The battle's cameras as the first battle load makes them from their templates.
class BattleCameras : public BattleHudTest {
protected:
    explicit BattleCameras(BattleType type = BattleType::PVP_AI) : BattleHudTest(type)
    {
        // The counter has to be in place before an intro runs, so that the ready report at its end
        // is counted.
        net = SceneObject::Create("Net")->AddComponent<CountingNetController>();
        manager->netController = net;
        // The sound manager is there long before a battle, and has taken its own ears by then.
        SoundManager::Instance();
        RunFrames(1);
        OpenHud();
        cameras = GameManager::Instance()->cameraManager;
    }

    // A camera hears only if it has a listener and that listener is enabled; one without a
    // listener counts as deaf and does not fail the test.
    bool Hears(const Ref<engine::Camera>& camera) const
    {
        const Ref<engine::AudioListener> listener = camera->GetComponent<engine::AudioListener>();
        return listener && listener->IsEnabled();
    }

    Ref<InGameCameraManager> cameras;
    Ref<CountingNetController> net;
};

TEST_F(BattleCameras, ADuelsIntroFliesTheCinematicCameraAndHandsBackToTheMainOneWithItsEars)
{
    ASSERT_TRUE(cameras && cameras->MainGameCamera() && cameras->CinematicCamera());
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
    EXPECT_TRUE(Hears(cameras->MainGameCamera()));

    cameras->StartIntro();
    RunFrames(2);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::CINEMA);
    EXPECT_TRUE(Hears(cameras->CinematicCamera()));
    EXPECT_FALSE(Hears(cameras->MainGameCamera()));
    EXPECT_EQ(manager->battleState, BattleState::Wating);

    RunSeconds(4.2);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN) << "the flight ended and the camera glided back";
    EXPECT_TRUE(Hears(cameras->MainGameCamera()));
    EXPECT_EQ(manager->battleState, BattleState::EndIntro) << "and the battle was told";
    EXPECT_EQ(net->readies, 1);
    // The glide leaves the cinematic camera where the main one stands, so the switch between them
    // makes no jump.
    EXPECT_NEAR(glm::distance(cameras->CinematicCamera()->GetObject().Position(),
                              cameras->MainGameCamera()->GetObject().Position()),
                0, 1e-3);
}

TEST_F(BattleCameras, TheGlideBackTakesItsTimeOnRealTimeEvenWhileTheGameStandsStill)
{
    cameras->ChangeCameraToCinematicCamera(nullptr, 0);
    // The offset is √(3² + 4²) = 5 units long, so a distance between .1 and 4.9 later on means a
    // glide that has begun and is not over.
    cameras->CinematicCamera()->GetObject().SetPosition(cameras->MainGameCamera()->GetObject().Position() +
                                                        Vec3{0, 3, -4});
    RunFrames(1);
    // A glide that counted game time would never end at this scale. It is still under way after .3
    // s and over after .6 s.
    Time::SetScale(0);
    cameras->CallChangeCameraToIngameCamera();
    RunSeconds(.3);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::CINEMA);
    const float halfway = glm::distance(cameras->CinematicCamera()->GetObject().Position(),
                                        cameras->MainGameCamera()->GetObject().Position());
    EXPECT_GT(halfway, .1f);
    EXPECT_LT(halfway, 4.9f);
    RunSeconds(.3);
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
    Time::SetScale(1);

    // On the main camera's pose already, it switches within the call.
    cameras->ChangeCameraToCinematicCamera(nullptr, 0);
    // Position and rotation are both copied, so that nothing is left to glide; no frame runs
    // before the check.
    cameras->CinematicCamera()->GetObject().SetPosition(cameras->MainGameCamera()->GetObject().Position());
    cameras->CinematicCamera()->GetObject().SetRotation(cameras->MainGameCamera()->GetObject().Rotation());
    cameras->CallChangeCameraToIngameCamera();
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
    EXPECT_TRUE(Hears(cameras->MainGameCamera()));
}

TEST_F(BattleCameras, ANewTargetTurnsTheRigWhileTheAimKeepsPointingTheSameWay)
{
    const Ref<SceneObject> first = SceneObject::Create("First");
    const Ref<SceneObject> second = SceneObject::Create("Second");
    const Vec3 eye = cameras->MainGameCamera()->GetObject().Position();
    first->SetPosition(eye + Vec3{0, 0, 20});
    // Both targets are 20 units from the eye, as √(12² + 16²) = 20, so only the direction changes,
    // by about 37 degrees.
    second->SetPosition(eye + Vec3{12, 0, 16});
    const Ref<UserAimControl> aim = cameras->AimControl();
    ASSERT_TRUE(aim);

    cameras->SetAimTarget(first, false);
    EXPECT_EQ(aim->aim, Vec3{}) << "the first target resets the aim";
    // The aim is moved off centre first, so that the check covers a direction other than the rig's
    // own.
    aim->Aim(Vec3{10, 5, 0});
    const Vec3 looking = aim->GetObject().Forward();
    cameras->SetAimTarget(second, false);
    EXPECT_NEAR(glm::dot(cameras->MainGameCameraBase()->Forward(), glm::normalize(Vec3{12, 0, 16})), 1, 1e-3)
        << "the rig turned to the new target at once";
    EXPECT_NEAR(glm::dot(aim->GetObject().Forward(), looking), 1, 1e-3) << "the aim on screen stayed";
}

TEST_F(BattleCameras, TheGreyFadeWaitsAndThenEasesToItsEnd)
{
    const Ref<CustomGrayscale> grey = cameras->CinematicCameraBase()->GetComponentInChildren<CustomGrayscale>(true);
    ASSERT_TRUE(grey);
    // The fade waits .2 s and then goes from 0 to 1 in .5 s. The checks fall at .15 s, still
    // waiting; at .5 s, .3 s into the fade; and at 1 s, well past its end at .7 s.
    cameras->ChangeGrayScreen(.2f, 0, 1, .5f);
    EXPECT_TRUE(grey->IsEnabled());
    RunSeconds(.15);
    EXPECT_EQ(grey->grayRatio, 0);
    RunSeconds(.35);
    EXPECT_GT(grey->grayRatio, .3f);
    EXPECT_LT(grey->grayRatio, .8f);
    RunSeconds(.5);
    EXPECT_GT(grey->grayRatio, .95f);
    cameras->InitCamera();
    EXPECT_FALSE(grey->IsEnabled());
    EXPECT_EQ(grey->grayRatio, 0);
}

// The base fixture takes the battle type when it is constructed, so another type needs a fixture
// of its own.
class FriendlyBattleCameras : public BattleCameras {
protected:
    FriendlyBattleCameras() : BattleCameras(BattleType::PVP_FriendlyBattle) {}
};

TEST_F(FriendlyBattleCameras, AFriendlyBattlePlaysNoIntro)
{
    cameras->StartIntro();
    // No frame has run since the call: without a flight, the state moves on and the one ready
    // report goes out within it.
    EXPECT_EQ(cameras->GetNowCameraType(), CAMERA_TYPE::MAIN);
    EXPECT_EQ(manager->battleState, BattleState::EndIntro);
    EXPECT_EQ(net->readies, 1);
}

} // namespace
