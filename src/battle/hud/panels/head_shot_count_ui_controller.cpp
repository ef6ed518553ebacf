#include "battle/hud/panels/head_shot_count_ui_controller.h"

ENGINE_REGISTER(HeadShotCountUIController)

// TODO(unbuilt): the streak badges.
void HeadShotCountUIController::SetOwnerShooter(const Ref<ShooterBase>& /*shooter*/) {}
