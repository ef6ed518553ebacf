/*
 * Sets a gun up for battle and answers what its states, trigger and AI ask of it. SetGun comes
 * first: it stores the info and live stats, finds the magazine and effects, and picks a trigger
 * controller. PrepareGun then builds the commander, skills and AI data from what SetGun stored.
 * Commander and trigger controller both follow FireType, which keeps its first answer other than
 * NONE, so the two match. Trigger calls go on to that controller, while sounds, models and muzzles
 * are left to gunController.
 */
#include "battle/guns/gun_base.h"

#include "battle/ai/shooter_ai.h"
#include "battle/flow/item_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/effects/gun_effects.h"
#include "battle/guns/gun_command_ex.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/guns/trigger/trigger_controllers.h"
#include "battle/skills/skill_holders.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/assets/resource_manager.h"
#include "data/battle/unit_info.h"
#include "engine/behaviour/behaviour_tree.h"
#include "tools/developer_skill_test.h"

ENGINE_REGISTER(GunBase)

namespace {

constexpr float kReloadFramesPerSecond = 30;

/// The model first, then the gun's own object.
template <class T>
Ref<T> FindOnModelOrGun(const Ref<SceneObject>& model, const SceneObject& gun)
{
    if (model) {
        if (const Ref<T> found = model->GetComponentInChildren<T>(true))
            return found;
    }
    // Reached when there is no model or the model lacks the component; the result is null when the
    // gun has none either.
    return gun.GetComponentInChildren<T>(true);
}

} // namespace

GunBase::GunBase()
{
    // The getters read NowGunStat without a null check, so a record has to exist before SetGun
    // brings the real one.
    gunData.InitData(Make<cGunStat>());
}

BattleObjectIdSet GunBase::GetIDs() const
{
    if (!Owner)
        return {};
    const BattleObjectIdSet owner = Owner->GetIDs();
    // An owned gun that has no info yet reports gun id 0.
    return {owner.player_id, owner.unit_id, gunInfo ? static_cast<int32_t>(gunInfo->ID) : 0};
}

GUN_FIRE_TYPE GunBase::FireType()
{
    // NONE doubles as "not worked out yet". The first call belongs after SetGun, because a type
    // read from the constructor's blank record would stick.
    if (_FireType != GUN_FIRE_TYPE::NONE)
        return _FireType;
    const int32_t bursts = gunData.NowGunStat->burstsCount;
    GUN_FIRE_TYPE type = GUN_FIRE_TYPE::AUTO;
    // Zero bursts means AUTO, even with a charging duration. Otherwise charging wins over zoom:
    // burstsCount 3 with zoomRatio 1.5 gives MANUALZOOM, but CHARGING once chargingDuration is
    // above 0.
    if (bursts != 0) {
        if (IsEnableCharging())
            type = GUN_FIRE_TYPE::CHARGING;
        else if (bursts < 0)
            return GUN_FIRE_TYPE::NONE;
        else
            type = IsEnableZoom() ? GUN_FIRE_TYPE::MANUALZOOM : GUN_FIRE_TYPE::MANUAL;
    }
    _FireType = type;
    return type;
}

GunReloadType GunBase::ReloadType() const
{
    return gunStat ? gunStat->stat->reloadType : gunData.NowGunStat->reloadType;
}

float GunBase::ReloadAnimationTime() const
{
    // 45 frames last 45 / 30 = 1.5 seconds; reloadTimeMultiplier plays no part here.
    return static_cast<float>(gunData.NowGunStat->reloadFrame) / kReloadFramesPerSecond;
}

float GunBase::ReloadTime() const
{
    // A 2 second reload with a multiplier of 0.5 takes 1 second; with the default 0 it stays at 2,
    // as Multiplier turns anything not above 0 into 1.
    return gunData.NowGunStat->ReloadTimeSecond() * Multiplier(reloadTimeMultiplier);
}

float GunBase::RecoilSpeed() const
{
    return gunData.NowGunStat->decrement * Multiplier(recoilSpeedMultiplier);
}

float GunBase::Accuracy() const
{
    return gunData.NowGunStat->accuracy * Multiplier(accuracyMultiplier);
}

bool GunBase::IsReloading() const
{
    // States are told apart by address, so this holds only while the commander is in that very
    // RELOAD object.
    return commander && commander->GetState() == &GUN_STATE_NEW::RELOAD;
}

bool GunBase::IsGunChanging() const
{
    const STATE_BASE* state = commander ? commander->GetState() : nullptr;
    return state == &GUN_STATE_NEW::PACK || state == &GUN_STATE_NEW::UNPACK;
}

void GunBase::SetGun(const Ref<SceneObject>& newGun, const Shared<cGunInfo>& newInfo)
{
    if (!newInfo)
        return;
    // Keeps gunStat on the same record as gunData, since ReloadType prefers gunStat when there is
    // one.
    if (gunStat)
        gunStat->stat = newInfo->stat;
    gunInfo = newInfo;
    gunData.InitData(newInfo->stat);
    // Found once and then kept, as are the two effects below; a later call with another model does
    // not search again.
    if (!magazine) {
        magazine = FindOnModelOrGun<BattleGunMagazine>(newGun, GetObject());
        if (magazine)
            magazine->OwnerGun = this;
    }
    if (!zoomEffect) {
        zoomEffect = FindOnModelOrGun<BattleGunZoomEffect>(newGun, GetObject());
        if (zoomEffect)
            zoomEffect->target = this;
    }
    if (!chargingEffect) {
        chargingEffect = FindOnModelOrGun<BattleGunChargingEffect>(newGun, GetObject());
        if (chargingEffect)
            chargingEffect->target = this;
    }
    if (!gunController->AddGun(GunHandType::RightHand, newGun))
        gunController->AddDualGun();
    // Has to follow InitData, because the choice goes through FireType and so reads the new stats.
    if (!gunTriggerController)
        RegistTriggerController();
}

void GunBase::RegistTriggerController()
{
    Shared<BattleGunTriggerControllerBase> controller;
    switch (FireType()) {
    case GUN_FIRE_TYPE::CHARGING: controller = Make<BattleGunTriggerController_Charging>(); break;
    case GUN_FIRE_TYPE::MANUAL: controller = Make<BattleGunTriggerController_Manual>(); break;
    case GUN_FIRE_TYPE::MANUALZOOM: controller = Make<BattleGunTriggerController_ManualZoom>(); break;
    case GUN_FIRE_TYPE::AUTO: controller = Make<BattleGunTriggerController_Auto>(); break;
    // A gun of type NONE gets no controller, and Trigger and DeTrigger then do nothing.
    default: return;
    }
    controller->OwnerGun = this;
    gunTriggerController = controller;
}

void GunBase::PrepareGun()
{
    // The commander is looked up by the enumerator's name, so renaming a GUN_FIRE_TYPE value
    // changes what is asked for.
    gunCommander = ItemManager::Instance()->CreateGunStateCommander(EnumName(FireType()));
    if (gunCommander) {
        gunCommander->GetObject().SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
        gunCommander->InitData(this);
        // IsReloading and IsGunChanging read this field; until it is set, both answer false.
        commander = gunCommander;
        GunCommandEx::cmd_Gun_Unpack(this, true);
    }
    if (SEHolder)
        SEHolder->OwnerBattleObject = this;
    if (skillHolder) {
        // The holder gets its links before any skill is added to it below.
        skillHolder->SEHolder = SEHolder;
        if (Owner)
            skillHolder->OwnerPlayer = Owner->player();
    }
    gunController->PrepareEffectManager();
    // The developer's test skill takes the place of the gun's own skills rather than joining them.
    if (skillHolder && DeveloperSkillTest::Instance()->TestSkill) {
        skillHolder->TestCreateGunSkill();
    } else if (skillHolder) {
        // Reads gunInfo unchecked, so SetGun must already have been given an info.
        for (const auto& [id, skill] : gunInfo->skills)
            skillHolder->AddSkill(skill);
    }
    if (magazine)
        magazine->ChargeMagazine();
    UpdateGunAIData();
    if (recoil)
        recoil->SetRecoilParam(gunData.NowGunStat);
}

void GunBase::OnStart()
{
    if (skillHolder)
        skillHolder->SetActive(true);
    if (SEHolder) {
        if (OwnerManager && OwnerManager->GetOwner())
            SEHolder->OwnerPlayer = OwnerManager->GetOwner()->player();
        SEHolder->SetActive(true);
    }
}

void GunBase::OnEnd()
{
    if (skillHolder)
        skillHolder->SetActive(false);
    if (SEHolder)
        SEHolder->SetActive(false);
}

void GunBase::Reload()
{
    gunController->Reload();
    // Lets go of a trigger still held when the reload begins.
    Interrupt();
}

void GunBase::SwapOut()
{
    gunController->SwapOut();
}

void GunBase::Trigger()
{
    if (gunTriggerController)
        gunTriggerController->Trigger();
}

void GunBase::DeTrigger()
{
    if (gunTriggerController)
        gunTriggerController->Detrigger();
}

void GunBase::Interrupt()
{
    // The ordinary release runs first, through the virtual call, so a derived gun's own DeTrigger
    // takes part before the forced one.
    DeTrigger();
    if (gunTriggerController)
        gunTriggerController->DetriggerForce();
}

Vec3 GunBase::GetBulletDirection(const Vec3& gunDirection) const
{
    // Normalizing a zero vector would divide by zero, so it becomes straight ahead on z. {0, 0, 5}
    // gives {0, 0, 1}.
    return glm::dot(gunDirection, gunDirection) > 0 ? glm::normalize(gunDirection) : Vec3{0, 0, 1};
}

engine::Ray GunBase::GetBulletRay(const Vec3& direction) const
{
    const Ref<SceneObject> muzzle = GetNowGunMuzzle();
    return {muzzle ? muzzle->Position() : GetObject().Position(), GetBulletDirection(direction)};
}

Ref<SceneObject> GunBase::GetNowGunMuzzle() const
{
    return gunController ? gunController->GetNowGunMuzzle() : nullptr;
}

void GunBase::PlaySound(int32_t type)
{
    gunController->PlaySound(static_cast<GunSoundType>(type));
}

void GunBase::UpdateGunAIData()
{
    // Renewed on each call, as PrepareGun and UnpackGunkEnd both come here; it is null when the
    // owner's AI is not a ShooterAI.
    _shooterAI = Owner && Owner->AI ? dynamic_cast<ShooterAI*>(Owner->AI.Get()) : nullptr;
    // Loaded at most once when the load succeeds, and also for guns whose owner has no AI.
    if (!swapBTAsset && gunInfo && !gunInfo->SwapBTName.empty())
        swapBTAsset = ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::BehaviourTree>(
            gunInfo->SwapBTName_AssetBundleName, gunInfo->SwapBTName, LoadedAssetType::InGameAsset);
    if (_shooterAI && gunInfo)
        _shooterAI->ResetGunAIData(this);
}

void GunBase::ReloadEnd()
{
    eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::RELOAD, 0);
}

void GunBase::InitializeAudioComponents()
{
    gunController->PrepareAudio();
}

void GunBase::Enable(bool enable)
{
    gunController->Enable(enable);
    SetActive(enable);
}
