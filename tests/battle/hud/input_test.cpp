/*
 * Feeds touches and drags to the HUD's fire and aim buttons and checks what reaches the controller
 * and the camera's aim pad. The fixture puts a counting controller into the battle manager, opens
 * and loads the HUD, and binds the fire panel to the local shooter. Presses end up as trigger and
 * release counts, and drags as angles on the pad. Crouching and reloading grey the fire button in
 * between, which is where a resting finger has to be remembered.
 */
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/input/aim_button.h"
#include "battle/hud/input/hold_button.h"
#include "battle/hud/input/user_aim_control.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "core/option.h"
#include "engine/device/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/tween.h"
#include "engine/ui/widget.h"

namespace {

/// The local controller, counting the trigger pulls that reach it.
class CountingController : public UserInputController {
public:
    // Neither override calls the base class, so a pull is counted and goes no further.
    void FireTrigger() override { ++triggers; }
    void FireDetrigger() override { ++releases; }

    int triggers = 0;
    int releases = 0;

    ENGINE_COMPONENT(CountingController, UserInputController)
};

ENGINE_REGISTER(CountingController)

class BattleInput : public BattleHudTest {
protected:
    BattleInput()
    {
        // The controller is installed before the HUD opens and before the fire panel gets its
        // shooter, so presses in the tests arrive at the counter.
        controller = SceneObject::Create("Controller")->AddComponent<CountingController>();
        manager->battleShooterContoller = controller;
        OpenHud();
        pad = GameManager::Instance()->cameraManager->AimControl().As<UserAimControlPad>();
        // Fixed limits make the clamping predictable: 20 degrees of pitch, 60 of yaw and no roll.
        pad->rotLimit = {20, 60, 0};
        hud->OnLoaded_Battle();
        hud->fireUI->SetControllActor(me->GetMainShooter().As<Shooter>());
        hud->fireUI->ShowUI(true);
    }

    /// A finger on the fire button or lifted from it, told to every handler of touches on it, as the router does.
    void TouchFire(bool down)
    {
        // Several components on the button can handle touches, so the press goes to each of them
        // and not to the hold button alone.
        for (const auto& listed : hud->fireUI->fireButton->GetObject().ListedComponents())
            if (auto* handler = dynamic_cast<engine::TouchHandler*>(&listed.Get()))
                handler->OnPress(down);
    }

    void Drag(Vec2 pixels)
    {
        // Follows the order of a real gesture. The press has to come first and the release last,
        // because a drag outside that pair does not reach the pad.
        const auto aim = hud->fireUI->aimButton;
        aim->OnPress(true);
        aim->OnDragStart();
        aim->OnDrag(pixels);
        aim->OnDragEnd();
        aim->OnPress(false);
    }

    Ref<CountingController> controller;
    Ref<UserAimControlPad> pad;
};

TEST_F(BattleInput, ADragTurnsTheViewBySensitivityPerScreenInchAndLessWhenZoomed)
{
    engine::Screen::Resize(1890, 1134); // 420 dots to the inch
    Option::Instance()->Sensitivity = 70;
    const auto aim = hud->fireUI->aimButton;
    // Sets the degrees per pixel from the sensitivity and the screen's density: 70 / 420 is about
    // 0.167, so a drag of 10 pixels turns the view by about 1.67 degrees.
    aim->UpdateDpiDelta(70);

    Drag({10, 0});
    EXPECT_NEAR(pad->aim.x, 10 * 70 / 420.f, 1e-4);
    // A zoom of 2 halves the turn. The second drag adds about 0.83 to the first 1.67, and the pad
    // ends at 2.5 degrees.
    aim->ZoomOn(2);
    Drag({10, 0});
    EXPECT_NEAR(pad->aim.x, 10 * 70 / 420.f * 1.5f, 1e-4) << "half as far through a scope of 2";
    aim->ZoomOff();

    aim->OnDrag({50, 0});
    EXPECT_NEAR(pad->aim.x, 10 * 70 / 420.f * 1.5f, 1e-4) << "no drag reaches the pad once released";
}

TEST_F(BattleInput, DegreesPerPixelHaveAFloor)
{
    const auto aim = hud->fireUI->aimButton;
    // At 420 dots to the inch this sensitivity would give about 0.00002 degrees per pixel. The
    // floor of 0.001 keeps the view from freezing altogether.
    aim->UpdateDpiDelta(0.01f);
    EXPECT_FLOAT_EQ(aim->dpiDelta(), 0.001f);
}

TEST_F(BattleInput, ThePadTakesTheYawAtOnceEasesThePitchAndKeepsToItsLimits)
{
    // The pad's x is yaw and its y is pitch, while rotLimit follows the rotation axes, so x is
    // held by rotLimit.y (60) and y by rotLimit.x (20). Looking up is a negative turn about x,
    // which reads back as 360 - 20 = 340.
    pad->Aim(Vec3{100, 100, 0});
    EXPECT_EQ(pad->aim, (Vec3{60, 20, 0}));
    const Vec3 euler = engine::ToEuler(pad->GetObject().LocalRotation());
    EXPECT_NEAR(euler.x, 340, 1e-3) << "20 degrees up";
    EXPECT_NEAR(euler.y, 60, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3) << "the roll of 1 is clamped away";

    pad->ResetAim();
    pad->Aim(Vec3{0, 10, 0});
    // Pitch is a target approached by 70 % a call: 0 + 0.7 * 10 = 7, then 7 + 0.7 * (10 - 7) =
    // 9.1.
    EXPECT_NEAR(pad->aim.y, 7, 1e-4);
    pad->Aim(Vec3{0, 10, 0});
    EXPECT_NEAR(pad->aim.y, 9.1f, 1e-4) << "70 % of what is left each time";
}

TEST_F(BattleInput, TheFireButtonWorksOnlyStandingAndAFingerOnItFiresAgain)
{
    const auto fire = hud->fireUI->fireButton;
    hud->Crouch();
    EXPECT_FALSE(fire->isEnabled());

    me->GetMainShooter()->crouched = true;
    // Uncrouch consults the shooter's own state: while `crouched` is still true the button stays
    // grey.
    hud->Uncrouch();
    EXPECT_FALSE(fire->isEnabled()) << "still down";

    // Pressed before the button went grey, and held through.
    me->GetMainShooter()->crouched = false;
    hud->Uncrouch();
    TouchFire(true);
    hud->Crouch();
    hud->Uncrouch();
    EXPECT_TRUE(fire->isEnabled());
    // One pull comes from the press itself and the second from Uncrouch, which enables the button
    // under a finger that never left it.
    EXPECT_EQ(controller->triggers, 2) << "the resting finger pulls the trigger again";
    TouchFire(false);
    EXPECT_EQ(controller->releases, 1);
}

// A finger put down on the grey button, as in a reload or a swap, and held there fires once the button works, and
// lifting it lets the trigger go: an automatic gun fired on to the end of its magazine.
TEST_F(BattleInput, AFingerPutDownOnTheGreyButtonFiresOnceItWorksAndLetsGoWhenLifted)
{
    hud->Crouch();
    TouchFire(true);
    EXPECT_EQ(controller->triggers, 0);
    hud->Uncrouch();
    EXPECT_EQ(controller->triggers, 1);
    TouchFire(false);
    EXPECT_EQ(controller->releases, 1);

    // Repeats the grey and enable cycle after the lift. A finger wrongly remembered as resting
    // would push the count to 2.
    hud->Crouch();
    hud->Uncrouch();
    EXPECT_EQ(controller->triggers, 1) << "no finger rests on it";
    EXPECT_EQ(controller->releases, 1);
}

TEST_F(BattleInput, AReloadBeforeTheDuelChangesNothing)
{
    // The button is brought to its enabled state first, so the check after ReloadStart shows that
    // nothing changed.
    hud->fireUI->ReloadEnd();
    ASSERT_TRUE(hud->fireUI->fireButton->isEnabled());
    hud->ReloadStart();
    EXPECT_TRUE(hud->fireUI->fireButton->isEnabled());

    // ReloadStart takes effect only once the battle is in the Duel state, so the same call now
    // greys the button.
    manager->battleState = BattleState::Duel;
    hud->ReloadStart();
    EXPECT_FALSE(hud->fireUI->fireButton->isEnabled()) << "greyed while reloading";
    hud->ReloadEnd();
    EXPECT_TRUE(hud->fireUI->fireButton->isEnabled());
}

TEST_F(BattleInput, TheReloadRingShowsOnlyWhileAReloadTurnsIt)
{
    const Ref<engine::Spinner> spinner = hud->fireUI->reloadRotater;
    ASSERT_TRUE(spinner);
    const Ref<engine::Widget> ring = spinner->GetComponent<engine::Widget>();
    ASSERT_TRUE(ring);
    // The ring is hidden through its alpha, which is why the tests read that and not the active
    // flag.
    EXPECT_EQ(ring->Alpha(), 0) << "nothing to reload yet";
    manager->battleState = BattleState::Duel;
    hud->ReloadStart();
    EXPECT_EQ(ring->Alpha(), 1);
    EXPECT_TRUE(spinner->IsEnabled()) << "and turning";
    hud->ReloadEnd();
    EXPECT_EQ(ring->Alpha(), 0) << "gone with the reload, not stopped at an angle";
    hud->ReloadStart();
    // A swap has to clear the ring by itself, because a reload that was broken off gets no
    // ReloadEnd here.
    hud->fireUI->SwapGunStart();
    EXPECT_EQ(ring->Alpha(), 0) << "a swap breaks the reload off";
}

TEST_F(BattleInput, APressOnTheGreyedFireButtonPullsNoTrigger)
{
    const auto fire = hud->fireUI->fireButton;
    fire->SetIsEnabled(false);
    // Calls the hold button directly, so the test depends on its own check of the enabled state.
    fire->GetComponent<HoldButton>()->OnPress(true);
    EXPECT_EQ(controller->triggers, 0);
    fire->SetIsEnabled(true);
    fire->GetComponent<HoldButton>()->OnPress(true);
    EXPECT_EQ(controller->triggers, 1);
}

} // namespace
