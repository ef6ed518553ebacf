#include "battle/units/shooters/shooter.h"

#include "battle/flow/player.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/units/unit_info.h"
#include "battle/units/zanto_animators.h"

ENGINE_REGISTER(Shooter, TurnForward)

void Shooter::SetInfo(const Shared<cShooterInfo>& shooterinfo)
{
    ShooterBase::SetInfo(shooterinfo->shooterBaseInfo);
    info = shooterinfo;
}

void Shooter::OnStart()
{
    ShooterBase::OnStart();
    SetupForShooterLateUpdate();
    _EndBattle = true;
}

void Shooter::OnEndBattle()
{
    ShooterBase::OnEndBattle();
    _EndBattle = false;
}

void Shooter::OnFrame()
{
    ShooterBase::OnFrame();
    if (inputController)
        inputController->CheckAdditionalBattleEvent(false);
}

void Shooter::Die()
{
    // A gunner's death is its player's: the player runs every unit's death.
    if (OwnerPlayer)
        OwnerPlayer->OnDie();
}

void Shooter::ChangeAvatar(const Ref<SceneObject>& newAvatar)
{
    ShooterBase::ChangeAvatar(newAvatar);
    lookAtTransform = newAvatar;
}

void Shooter::SetBack(bool isBack)
{
    // TODO(unbuilt): turning round.
    ShooterBase::SetBack(isBack);
}

void Shooter::Throw()
{
    if (zantoAnimator)
        zantoAnimator->Throw();
}

void Shooter::SetupForShooterLateUpdate()
{
    // TODO(unbuilt): the spine of another player's gunner.
}

void Shooter::ShooterLateUpdate()
{
    // TODO(unbuilt): the spine bend.
}

Routine Shooter::TurnForward()
{
    // TODO(unbuilt): the half-second turn.
    co_return;
}
