/*
 * Ties a shooter's guns, avatar, input and posture graph together and turns unit events into calls
 * on them. SetInfo has to come before Init, because Init builds the guns from the stored record
 * and creates those parts that were not assigned beforehand. OnStart then readies guns and
 * animator and sends the shooter into cover. Crouch and Uncrouch, reached through posture
 * commands, set the crouched flag that the fire and zoom rules read. Absent guns, animators and
 * controllers are mostly skipped, so a partly assembled shooter still gets through these calls.
 */
#include "battle/units/shooters/shooter_base.h"

#include "battle/ai/input/ai_input_controller.h"
#include "battle/ai/unit_ai.h"
#include "battle/effects/battle_object_effects.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/hud/input/input_controller_base.h"
#include "battle/hud/panels/head_shot_counter.h"
#include "battle/roster/battle_player_loader.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/ragdoll_character.h"
#include "battle/units/shooter_aim_direction_rotator.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/unit_emitter.h"
#include "battle/units/zanto_animators.h"
#include "battle/units/zanto_character_audio.h"
#include "data/battle/unit_info.h"
#include "presentation/models/zanto_character_avatar.h"
#include "ui/world/followers.h"

ENGINE_REGISTER(ShooterBase)

bool BattleShooterControllCenter::IsAbleToFire() const
{
    // The crouched flag changes when a movement starts, so firing is refused from the first step
    // down, not just at the bottom.
    const Ref<GunBase> gun = Owner ? Owner->selectedGun() : nullptr;
    return gun && !Owner->crouched && gun->CanFire();
}

bool BattleShooterControllCenter::IsAbleToChangeGun() const
{
    // A single gun leaves nothing to swap to: a count of 1 answers false, 2 answers true.
    return Owner && Owner->gunManager && Owner->gunManager->GunCount() > 1;
}

bool BattleShooterControllCenter::IsAbleToThrow() const
{
    // Being in cover does not matter here, unlike for firing; a reload alone holds back the throw
    // once a gun is selected.
    const Ref<GunBase> gun = Owner && Owner->gunManager ? Owner->selectedGun() : nullptr;
    return gun && !gun->IsReloading();
}

bool BattleShooterControllCenter::IsAbleToZoom() const
{
    if (!Owner || !Owner->gunManager || Owner->crouched || IsAnimationBusy())
        return false;
    const Ref<GunBase> gun = Owner->selectedGun();
    return gun && !gun->IsReloading() && gun->IsEnableZoom();
}

bool BattleShooterControllCenter::IsAnimationBusy() const
{
    // Without an animator the answer is "not busy", so a missing body does not by itself block
    // zooming.
    return Owner && Owner->zantoAnimator && Owner->zantoAnimator->IsBusy();
}

ShooterBase::ShooterBase() : headShotCounter(Make<HeadShotCounter>()) {}

void ShooterBase::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    Unit::SetInfo(info);
    // The cast leaves this empty for a record of another kind; the added stats are then not
    // initialised and _CreateGuns makes a manager without guns.
    shooterBaseInfo = info.As<cShooterBaseInfo>();
    if (shooterBaseInfo)
        shooterAddStat.InitData(shooterBaseInfo);
}

Ref<SceneObject> ShooterBase::GetTargetCoreTranform()
{
    const Ref<HitBox> core = health ? health->GetCoreHitBox() : nullptr;
    return core ? Ref<SceneObject>{core->GetObject()} : nullptr;
}

Ref<SceneObject> ShooterBase::GetTargetTranform(UNIT_TRANSFORM_TYPE type)
{
    if (!zantoAnimator)
        return {};
    // These are the animator's bones, while GetTargetCoreTranform gives the core hit box's object,
    // so the two can differ for the core.
    switch (type) {
    case UNIT_TRANSFORM_TYPE::UNIT_BODY: return zantoAnimator->spineBone;
    case UNIT_TRANSFORM_TYPE::UNIT_CORE: return zantoAnimator->headBone;
    default: return {};
    }
}

void ShooterBase::Init()
{
    if (shooterCommander) {
        shooterCommander =
            engine::Instantiate(Ref<ShooterStateCommander>{shooterCommander}, Ref<SceneObject>{GetObject()});
        shooterCommander->GetObject().SetLocalPosition({});
        // This copies the current zantoAnimator into the state record that the graph's actions
        // use, so the avatar has to be taken before Init.
        shooterCommander->InitData(this);
        // Both references must name the same object: posture commands compare them to reach the
        // state record directly, and otherwise fall back to a type check.
        commander = Ref<StateCommanderBase>{shooterCommander};
    }
    // A manager assigned beforehand is kept with its guns; either way it is initialised only after
    // Unit::Init.
    const bool makeGuns = !gunManager;
    if (makeGuns)
        _CreateGuns();
    Unit::Init();
    if (gunManager)
        gunManager->Init();
    if (!aimRotator && avata)
        aimRotator = avata->GetComponent<ShooterAimDirectionRotator>();
    if (aimRotator)
        aimRotator->Init(this);
    if (!inputController)
        _CreateInputController();
    // Until the owner is set, every rule question answers false.
    controllcenter.Owner = this;
    if (const Ref<ZantoCharacterHitboxGenerator> generator =
            GetComponentInChildren<ZantoCharacterHitboxGenerator>(true))
        generator->GenerateHitBox(this);
    CreateHealthSystem();
    if (!ragdollCharacter)
        ragdollCharacter = GetComponent<RagdollCharacter>();
    headShotCounter->Init();
}

void ShooterBase::OnStart()
{
    Unit::OnStart();
    if (!hitChecker)
        hitChecker = GetObject().GetOrAddComponent<RayHitChecker>();
    if (zantoAnimator) {
        // The animator learns the selected gun's stats before it goes idle; with no gun selected
        // it idles without them.
        if (const Ref<GunBase> gun = selectedGun())
            zantoAnimator->SetGunInfo(*gun->gunData.NowGunStat);
        zantoAnimator->Idle();
    }
    if (gunManager)
        gunManager->Ready();
    if (zantoAnimator)
        zantoAnimator->OnGameStart();
    // Every shooter begins the battle in cover.
    ShooterCommandEx::cmd_Shooter_Crouch(this, true);
    // A shooter without player data keeps the layer name it already had, "Hitable" by default.
    if (OwnerPlayer && OwnerPlayer->playerInfo && OwnerPlayer->playerInfo->playerData)
        targetLayerName =
            BattlePlayerManager::Instance()->GetOtherTeamLayerName(OwnerPlayer->playerInfo->playerData->teamNum);
}

void ShooterBase::OnEndBattle()
{
    Unit::OnEndBattle();
    if (gunManager)
        gunManager->OnEndBattle();
}

void ShooterBase::OnFrame()
{
    headShotCounter->Update(engine::Time::Delta());
}

void ShooterBase::Die()
{
    // This only asks for the dying posture; the guns and the animator are dealt with in OnDie.
    ShooterCommandEx::cmd_Shooter_Die(this);
}

void ShooterBase::OnDie()
{
    Unit::OnDie();
    if (gunManager) {
        gunManager->End();
        gunManager->BlowUpGun(true);
    }
    if (zantoAnimator)
        zantoAnimator->Die();
    // Sent here as well, so that the graph hears of a death that did not come through Die.
    ShooterCommandEx::cmd_Shooter_Die(this);
}

void ShooterBase::Reset()
{
    Unit::Reset();
    ShooterCommandEx::cmd_Shooter_Crouch(this, false);
    if (gunManager)
        gunManager->End();
}

void ShooterBase::Disable()
{
    Unit::Disable();
    if (gunManager)
        gunManager->End();
}

void ShooterBase::Deactivate()
{
    Unit::Deactivate();
    if (gunManager)
        gunManager->BlowUpGun(false);
}

void ShooterBase::OnDamage(bool isBigDamage)
{
    Unit::OnDamage(isBigDamage);
    if (!zantoAnimator)
        return;
    if (isBigDamage)
        zantoAnimator->BigDamage(false);
    else
        zantoAnimator->Damage();
}

void ShooterBase::Zoom(bool enable)
{
    // The flag is stored even when there is no controller or animator to pass it on to.
    zoomed = enable;
    if (inputController)
        inputController->Zoom(enable);
    if (zantoAnimator)
        zantoAnimator->Zoom(enable);
}

void ShooterBase::StartCharging(float duration)
{
    if (inputController)
        inputController->StartCharging(duration);
}

void ShooterBase::EndCharging()
{
    if (inputController)
        inputController->EndCharging();
}

void ShooterBase::Crouch()
{
    // A repeated call stops here, so the AI gets one CROUCH event per descent and the animation is
    // not restarted.
    if (crouched)
        return;
    if (AI)
        AI->AddEvent(ZANTO::AI_EVENT_TYPE::CROUCH, 1);
    // Going into cover ends a running charge on the controller before the flag and the pose
    // change.
    EndCharging();
    crouched = true;
    if (zantoAnimator)
        zantoAnimator->Crouch();
}

void ShooterBase::Uncrouch()
{
    if (AI)
        AI->AddEvent(ZANTO::AI_EVENT_TYPE::STAND, 1);
    // Cleared as the rise begins, so IsAbleToFire can already answer true before the shooter is
    // fully up.
    crouched = false;
    if (zantoAnimator)
        zantoAnimator->Uncrouch();
}

void ShooterBase::AttachGun(uint32_t gunIdx)
{
    if (gunManager)
        gunManager->AttachGun(gunIdx);
}

void ShooterBase::_CreateInputController()
{
    if (ZANTO::IsControlled(player()))
        inputController = GetObject().AddComponent<FriendlyAIInputController>();
    else
        inputController = GetObject().AddComponent<AIInputController>();
    inputController->SetControlledShooter(this, false);
}

void ShooterBase::_CreateGuns()
{
    const Ref<SceneObject> holder = SceneObject::Create("BattleGunManager", Ref<SceneObject>{GetObject()});
    gunManager = holder->AddComponent<BattleGunManager>();
    gunManager->SetOwner(this);
    // With no record the manager still exists but is empty, so later calls on it find an object.
    if (!shooterBaseInfo)
        return;
    gunManager->CreateGuns(shooterBaseInfo->gunInfos, this);
    // Empty entries are passed over: infos with IDs 7, none and 9 lead to AttachGun(7), then
    // AttachGun(9). The call is virtual, so a derived shooter can add its own handling for each
    // gun.
    for (const Shared<cGunInfo>& info : shooterBaseInfo->gunInfos)
        if (info)
            AttachGun(info->ID);
}

void ShooterBase::_TakeAvatar(const Ref<SceneObject>& newAvatar)
{
    avata = newAvatar;
    // An empty avatar clears the animator, while the emitter and the effect anchors already added
    // stay as they were.
    zantoAnimator = newAvatar ? newAvatar->GetComponent<ZantoBaseAnimator>() : nullptr;
    if (const Ref<BattleObjectEffectManager> anchors =
            newAvatar ? newAvatar->GetComponent<BattleObjectEffectManager>() : nullptr;
        anchors && effectManager)
        effectManager->AddManager(anchors);
    // A character's body flashes where it is hit.
    if (const Ref<UnitEmitter> flash = newAvatar && newAvatar->GetComponent<ZantoCharacterAvatar>()
                                           ? newAvatar->GetComponent<UnitEmitter>()
                                           : nullptr)
        emitter = flash;
}

void ShooterBase::ChangeAvatar(const Ref<SceneObject>& newAvatar)
{
    _TakeAvatar(newAvatar);
    // The follower is moved to the new body's root bone; without an animator it keeps its old
    // target.
    if (const Ref<PositionFollow> follow = GetComponentInChildren<PositionFollow>(); follow && zantoAnimator)
        follow->target = zantoAnimator->rootBone;
    // An avatar without this component leaves dummyUnit unchanged rather than resetting it to
    // false.
    if (const Ref<DummyShooterData> dummy = newAvatar ? newAvatar->GetComponent<DummyShooterData>() : nullptr)
        dummyUnit = dummy->isDummy;
}

void ShooterBase::ShooterFixedUpdate()
{
    // Sampled from the fixed step, so successive positions are a constant time apart, which frame
    // updates would not give.
    velcoityChecker.FixedUpdate(GetObject().Position());
}

void ShooterBase::OnKnockBack()
{
    if (zantoAudio)
        zantoAudio->PlayDamageSound();
    if (zantoAnimator)
        zantoAnimator->StartKnockBack();
}

Ref<GunBase> ShooterBase::selectedGun() const
{
    return gunManager ? gunManager->selectedGun() : nullptr;
}
