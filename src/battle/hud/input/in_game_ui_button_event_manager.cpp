/*
 * Forwards button presses to the battle's current input controller, looked up anew on each press,
 * so nothing here needs updating when the controller changes. Gun swaps also inform a playing
 * tutorial, and two of the handlers end the battle through the game manager.
 */
#include "battle/hud/input/in_game_ui_button_event_manager.h"

#include "battle/flow/game_manager.h"
#include "battle/hud/input/user_input_controller.h"
#include "tutorials/tutorial_manager.h"

ENGINE_REGISTER(InGameUIButtonEventManager, Reload, FireTrigger, FireDetrigger, ChangeGunTrigger, CrouchPressed,
                UncrouchPressed, OptionMenu, Quit)

namespace {

// Null while the battle has no controller, so callers test the result before using it.
Ref<UserInputController> Controller()
{
    const Ref<InputControllerBase> controller = GameManager::Instance()->battleShooterContoller();
    return controller ? controller.As<UserInputController>() : nullptr;
}

} // namespace

void InGameUIButtonEventManager::Reload()
{
    if (const auto controller = Controller())
        controller->ReloadStart();
}

void InGameUIButtonEventManager::FireTrigger()
{
    if (const auto controller = Controller())
        controller->FireTrigger();
}

void InGameUIButtonEventManager::FireDetrigger()
{
    if (const auto controller = Controller())
        controller->FireDetrigger();
}

void InGameUIButtonEventManager::ChangeGunTrigger()
{
    if (const auto controller = Controller())
        controller->ChangeGunStart();
    // Sent whether or not a controller took the swap, so the tutorial hears of the press itself.
    if (TutorialManager::Instance()->isPlaying())
        TutorialManager::Instance()->SendEvent("ClickSwapBtn");
}

void InGameUIButtonEventManager::CrouchPressed()
{
    if (const auto controller = Controller())
        controller->CrouchPressed();
}

void InGameUIButtonEventManager::UncrouchPressed()
{
    if (const auto controller = Controller())
        controller->UncrouchPressed();
}

void InGameUIButtonEventManager::OptionMenu()
{
    if (!TutorialManager::Instance()->isPlaying())
        GameManager::Instance()->EndBattle();
}

void InGameUIButtonEventManager::Quit()
{
    // Unlike OptionMenu, this also works while a tutorial is playing.
    GameManager::Instance()->EndBattle();
}
