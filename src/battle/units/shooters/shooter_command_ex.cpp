/*
 * Changes stance by calling the shooter directly, so the flag has changed on return; force makes
 * no difference here.
 */
#include "battle/units/shooters/shooter_command_ex.h"

#include "battle/units/shooters/shooter_base.h"

namespace ShooterCommandEx {

void cmd_Shooter_Crouch(const Ref<ShooterBase>& shooter, bool /*force*/)
{
    if (shooter)
        shooter->Crouch();
}

void cmd_Shooter_Stand(const Ref<ShooterBase>& shooter, bool /*force*/)
{
    if (shooter)
        shooter->Uncrouch();
}

} // namespace ShooterCommandEx
