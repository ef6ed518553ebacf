/*
 * These controllers settle whom a skill hits or how strong it is, and relay the result to the
 * clients. The target controllers pick an object or a side, widen it by targetType and send it as
 * a target packet. The slide controller sends a number, and only when that comes back through
 * RecvPacket does it choose the next state. Test runs take the same path but go out through the
 * behaviour's TestSendPacket.
 */
#include "battle/skills/steps/skill_controllers.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/player_info.h"
#include "engine/base/random.h"

ENGINE_REGISTER(SkillController_ObjectTarget)
ENGINE_REGISTER(SkillController_GunTarget)
ENGINE_REGISTER(SkillController_myBattleObj)
ENGINE_REGISTER(SkillController_myUnit)
ENGINE_REGISTER(SkillController_TeamTarget)
ENGINE_REGISTER(SkillController_InputActiveSlide, OnInputAuto)

namespace {

/// The computer gives its value after this many seconds.
constexpr float kAutoInputDelay = 2;

} // namespace

// SkillController_ObjectTarget

void SkillController_ObjectTarget::_SendTarget()
{
    // Expects target to be set already; the _Decide methods do that just before they call it.
    SendPacket(SkillDataConvertor::CreateTargetPacket(_GetTarget(target, targetType)));
}

void SkillController_ObjectTarget::_RunTest()
{
    target = testTarget;
    if (OwnerBehaviour)
        OwnerBehaviour->TestSendPacket(this, SkillDataConvertor::CreateTargetPacket(_GetTarget(target, targetType)));
}

// SkillController_GunTarget

void SkillController_GunTarget::_Decide()
{
    const Ref<ShooterBase> shooter = BattleObject::GetShooterBase(OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr);
    if (shooter && shooter->gunManager)
        target = shooter->gunManager->aimTarget();
    // With nothing in the sights the skill is cancelled, and no packet without a target goes out.
    if (!target) {
        CancleSkill();
        return;
    }
    _SendTarget();
}

// SkillController_myBattleObj

void SkillController_myBattleObj::_Decide()
{
    target = OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr;
    _SendTarget();
}

// SkillController_TeamTarget

void SkillController_TeamTarget::_Decide(bool test)
{
    if (test) {
        OwnerPlayer = testTarget;
    } else {
        const Ref<Unit> unit = BattleObject::GetUnit(OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr);
        OwnerPlayer = unit ? unit->player() : nullptr;
    }
    // The side stays NONE when the player or its data is missing.
    BATTLE_TEAM side = BATTLE_TEAM::NONE;
    if (OwnerPlayer && OwnerPlayer->playerInfo && OwnerPlayer->playerInfo->playerData)
        side = OwnerPlayer->playerInfo->playerData->team;
    // The setting is relative to the player: FRIENDLY keeps the player's own side, and any other
    // value picks the opposing one.
    if (team != BATTLE_TEAM::FRIENDLY)
        side = BattlePlayerManager::GetOtherTeam(side);
    const ZantoPacket::SkillRelayDataInfos record =
        SkillDataConvertor::CreateTargetPacket(_GetTarget(side, targetType));
    if (test && OwnerBehaviour)
        OwnerBehaviour->TestSendPacket(this, record);
    else
        SendPacket(record);
}

// SkillController_InputActiveSlide

void SkillController_InputActiveSlide::_PlayCastAnimation() const
{
    if (OwnerBehaviour && OwnerBehaviour->zantoAnimator && castAnimationType != ZantoAnimationType::NONE)
        OwnerBehaviour->zantoAnimator->SetCustomAnimationNum(castAnimationType);
}

void SkillController_InputActiveSlide::_RunManual()
{
    _PlayCastAnimation();
    const Ref<zqSkillBase> skill = OwnerBehaviour ? Ref<zqSkillBase>{OwnerBehaviour->OwnerSkill} : nullptr;
    if (!skill || !skill->commander)
        return;
    // The callback is set before the button is requested, so that an answer given straight away
    // isn't lost.
    skill->commander->InputSlideBtnCallBack = {this, &SkillController_InputActiveSlide::OnInput};
    skill->commander->ReqSlideBtn();
}

void SkillController_InputActiveSlide::_RunAuto()
{
    _PlayCastAnimation();
    StartInputAuto();
}

void SkillController_InputActiveSlide::_RunTest()
{
    _PlayCastAnimation();
    StartInputAuto();
}

void SkillController_InputActiveSlide::_RunReceiver()
{
    // A receiver only shows the cast and sends no value; it gets the number through RecvPacket.
    _PlayCastAnimation();
    SelectReadyState();
}

void SkillController_InputActiveSlide::OnInput(float value)
{
    _SendPacket(value);
    // Only manual input is stored in endValue here; the automatic value is just relayed.
    if (OwnerBehaviour)
        OwnerBehaviour->endValue = value;
}

void SkillController_InputActiveSlide::StartInputAuto()
{
    CallAfter(kAutoInputDelay, &SkillController_InputActiveSlide::OnInputAuto);
}

void SkillController_InputActiveSlide::OnInputAuto()
{
    // The drawn value is sent in the same form as a player's, so both are handled alike on
    // arrival.
    inputFloat = engine::Random::Range(RangeMin, RangeMax);
    _SendPacket(inputFloat);
}

void SkillController_InputActiveSlide::_SendPacket(float value)
{
    SendPacket(SkillDataConvertor::CreateStringPacket(CURSOR_INPUT, SkillRelayText::Of(value)));
}

void SkillController_InputActiveSlide::RecvPacket(const ZantoPacket::SkillRelayDataInfos& /*data*/)
{
    // The argument is not read; the value is taken from packetData, which therefore has to be
    // refreshed first.
    _SetPaketData();
    _ExitProcess(SkillRelayText::ToFloat(packetData->Variable(CURSOR_INPUT)));
}

void SkillController_InputActiveSlide::_ExitProcess(float value)
{
    _SetPaketData();
    // The ratio is stored before EndState, because a following SkillAction_SkillFire reads it for
    // its targets. A value of 0.6 is stored as the ratio and leads to the success state, while
    // exactly 0 leads to nextState_fail.
    packetData->AddVariable(SkillBehaviourPacketPlayer::skillFireDamageRatio, SkillRelayText::Of(value));
    if (value != 0)
        EndState();
    else
        EndState(nextState_fail);
}
