#pragma once

#include "core/prelude.h"

class ShooterBase;

/// Builders of the commands that change a shooter's stance. Each ignores a missing shooter.
namespace ShooterCommandEx {
// TODO(unbuilt): queue the commands on the shooter's command manager; until then the stance changes at once.
void cmd_Shooter_Crouch(const Ref<ShooterBase>& shooter, bool force);
void cmd_Shooter_Stand(const Ref<ShooterBase>& shooter, bool force);
} // namespace ShooterCommandEx
