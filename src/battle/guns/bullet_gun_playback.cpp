// How a resolved shot is shown when it falls due, and how other players' shots are replayed.

#include "battle/effects/battle_particle_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/effects/gun_effects.h"
#include "battle/guns/gun_battle.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/sound/battle_ear_sound_controller.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/hit_checkers.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/debug.h"
#include "core/plugin_util.h"
#include "data/battle/unit_info.h"
#include "platform/native_manager.h"

namespace {

// Reach of the casts that place impacts during playback. A surface farther away than this gets no
// impact effect from them.
constexpr float kEffectCastLength = 100;
// A pellet that strikes nothing still needs an end point for its projectile, so one is set this
// far along its direction.
constexpr float kMissLength = 10000;
constexpr float kHitEffectSeconds = 3;
constexpr float kHitSoundSeconds = 1;
constexpr float kEndedBattlePush = 0.1f;
constexpr float kPushScale = 9;

// A hit without a collider, or a collider without a MaterialType component, counts as DEFAULT, so
// callers can pass an empty hit.
MATERIAL_TYPE MaterialOf(const engine::RaycastHit& hit)
{
    const Ref<MaterialType> material = hit.collider ? hit.collider->GetComponent<MaterialType>() : nullptr;
    return material ? material->materialType : MATERIAL_TYPE::DEFAULT;
}

// Normalising a zero vector would divide by zero and give an unusable rotation, so a zero normal
// yields the default rotation instead.
Quat AlongNormal(const Vec3& normal)
{
    return glm::dot(normal, normal) > 0 ? engine::LookRotation(glm::normalize(normal)) : Quat{};
}

Ref<SceneObject> ObjectOf(const engine::RaycastHit& hit)
{
    return hit.collider ? Ref<SceneObject>{hit.collider->GetObject()} : nullptr;
}

} // namespace

// Each due shell is drained pellet by pellet: every pellet gets its impact and projectile here and
// is then moved into a second shell, which _FireGun drains again for the work done once per shell
// and for the events. The second shell is needed because reading a shell empties it.
void BulletGun::UpdateFireGun()
{
    // Several shells may fall due in one frame, and all of them are played in queue order.
    while (ShellHitInfo* pending = preHitInfos.PeekShellHitInfo()) {
        // This stops at the first shell that is not due rather than skipping it, so a shell behind
        // it waits too, even if its own time has passed.
        if (pending->shotTime > Time::Now())
            return;
        ShellHitInfo shell = std::move(*preHitInfos.DeQueueShellHitInfo());
        ShellHitInfo played = preHitInfos.SpareShell();
        played.shotTime = shell.shotTime;
        played.shotHitInfos.reserve(shell.shotHitInfos.size());
        while (std::optional<ShotHitInfo> shot = shell.DeQueueHitInfo()) {
            // With room for 30 pellets, the 31st finds 30 kept, the list is cut back to its first
            // entry, and the new one is added as the second.
            if (bulletHitInfo.shotHitInfos.size() >= _playedRoom)
                bulletHitInfo.ClearAllButFirst();
            bulletHitInfo.AddShotHitInfo(*shot);
            // The casts, the miss end point and the ear sound below all read bulletRay, so it is
            // refreshed before any of them.
            shot->UpdateRay();
            engine::RaycastHit hit;
            Vec3 end{};
            // The hit box was settled when the shot was resolved. HitProcessNew casts again for
            // damage and effect, but the projectile ends at the recorded hit point, not at the one
            // the new cast finds.
            if (shot->hitBox) {
                HitProcessNew(shot->bulletRay, shot->hitBox);
                hit = shot->hitInfo;
                end = hit.point;
                if (Owner && GunBattle::IsLocalUser(*Owner) && Owner->characterType != ZANTO::CharType::Driver)
                    GunBattle::HitAlarm(shot->defenceType);
            } else {
                hit = SpawnHitEffect(shot->bulletRay);
                // An empty collider is how SpawnHitEffect reports a miss.
                end = hit.collider ? hit.point : shot->bulletRay.origin + shot->bulletRay.direction * kMissLength;
            }
            shot->bulletFireData = _FireDataFor(hit, end);
            CreateProjectile(shot->bulletFireData);
            shot->hitPos = end;
            const engine::Ray& ray = shot->bulletRay;
            Debug::Log("[BulletGun]", "===== FireGun ======");
            Debug::LogFormat("[BulletGun]", "shotInfo.bulletRay: {0} / {1} / {2} || {3} / {4} / {5}", ray.origin.x,
                             ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z);
            Debug::LogFormat("[BulletGun]", "hitPos: {0} / {1} / {2}", end.x, end.y, end.z);
            // The pellet is moved away here, so nothing after this line may read it. Its ray, end
            // point and fire data must be filled in before.
            played.AddShotHitInfo(std::move(*shot));
        }
        played.index = 1;
        bulletHitInfo.isDone = true;
        // _FireGun uses Owner without a check, so the test here is its guard. For a unit this
        // client does not drive, no bullet is popped, no hit event is raised and no shooting
        // animation starts, though impacts and projectiles have been shown.
        if (Owner && GunBattle::DrivesUnit(*Owner))
            _FireGun(played);
        if (Owner)
            GunBattle::OnFire(*Owner);
        if (recoil)
            recoil->IncreseRecoil();
        Debug::LogFormat("[BulletInfo]", "OnFire: {0}", shell.index);
        preHitInfos.GiveBack(std::move(shell));
        preHitInfos.GiveBack(std::move(played));
    }
}

// Both ends are given as a world position and as an offset local to an object, the owner's player
// object at the start and the struck object at the end. Without a start object the offset is
// simply the world position; without a target it is zero.
BulletFireData BulletGun::_FireDataFor(const engine::RaycastHit& hit, Vec3 endPoint) const
{
    BulletFireData data;
    // The record holds a mutable gun reference while this method is const, hence the cast.
    data.gun = const_cast<BulletGun*>(this);
    data.muzzleTransform = GetNowGunMuzzle();
    data.startTransform = Owner ? GunBattle::PlayerObjectOf(*Owner) : nullptr;
    data.startWorldPos = data.muzzleTransform ? data.muzzleTransform->Position() : GetObject().Position();
    data.startLocalAddPos = data.startTransform ? data.startTransform->ToLocal(data.startWorldPos) : data.startWorldPos;
    data.targetTransform = ObjectOf(hit);
    data.targetLocalAddPos = data.targetTransform ? data.targetTransform->ToLocal(endPoint) : Vec3{};
    data.targetWorldPos = endPoint;
    data.hitCollider = hit.collider;
    data.hitNormal = hit.collider ? hit.normal : Vec3{};
    return data;
}

// If the cast finds nothing within its reach, neither damage nor effect follows. Otherwise the
// damage goes to the given box, while the effect's material and parent come from whatever collider
// the cast struck.
void BulletGun::HitProcessNew(const engine::Ray& bulletRay, const Ref<HitBox>& hb)
{
    const std::string layer = Owner ? Owner->targetLayerName : "";
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(bulletRay, kEffectCastLength, PluginUtil::GetLayerMask("Floor", "Hitable", layer));
    if (!hit)
        return;
    if (hb) {
        const float pinpoint = hb->GetPinpointDamageRatio(bulletRay, *hit);
        hb->OnHitted(*hit, ZANTO::EFFECT_ACTION_TYPE::FIRE_GUN, pinpoint);
        hb->OnDamage(gunData.NowGunStat->damage, bulletDirection * GetBulletForce(), hit->point);
    }
    SpawnHitEffect(static_cast<int32_t>(MaterialOf(*hit)), ObjectOf(*hit), hit->point, AlongNormal(hit->normal));
}

// Acts for the local user's own gun only. The pinpoint ratio is scaled by damageRatio, so a
// pinpoint of 1.5 and a ratio of 0.5 are passed on as 0.75.
void BulletGun::HitProcess(const Ref<HitBox>& hb, const engine::Ray& bulletRay, const engine::RaycastHit& h,
                           float damageRatio)
{
    if (!hb || !Owner || !GunBattle::IsLocalUser(*Owner))
        return;
    hb->OnHitted(h, ZANTO::EFFECT_ACTION_TYPE::FIRE_GUN, hb->GetPinpointDamageRatio(bulletRay, h) * damageRatio);
    hb->OnDamage(gunData.NowGunStat->damage, bulletDirection * GetBulletForce(), h.point);
    // The collider's own material wins; the hit box's is the fallback.
    const Ref<MaterialType> material = h.collider ? h.collider->GetComponent<MaterialType>() : nullptr;
    SpawnHitEffect(static_cast<int32_t>(material ? material->materialType : hb->materialType),
                   Ref<SceneObject>{hb->GetObject()}, h.point, AlongNormal(h.normal));
}

// The mask leaves out the owner's target layer, unlike the cast in HitProcessNew. On a miss the
// returned hit has no collider, which is what callers test.
engine::RaycastHit BulletGun::SpawnHitEffect(const engine::Ray& bulletRay)
{
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(bulletRay, kEffectCastLength, PluginUtil::GetLayerMask("Floor", "Hitable"));
    if (!hit)
        return {};
    SpawnHitEffect(static_cast<int32_t>(MaterialOf(*hit)), ObjectOf(*hit), hit->point, AlongNormal(hit->normal));
    return *hit;
}

// The effect is picked by pairing the current hand's bullet material with the struck surface's. A
// hand without an effect manager or look counts as firing a normal bullet. gunController must be
// set, as it is used unchecked.
void BulletGun::SpawnHitEffect(int32_t materialType, const Ref<SceneObject>& parent, const Vec3& pos, const Quat& rot)
{
    const Ref<GunController>& hand = gunController->NowController();
    const BulletGunEffect* look = hand && hand->bulletEffectManager ? hand->bulletEffectManager->GetEffect() : nullptr;
    const BULLET_MATERIAL_TYPE bulletMaterial = look ? look->bulletMaterialType : BULLET_MATERIAL_TYPE::NORMAL_BULLET;
    const Ref<SceneObject> effect =
        BattleGunEffectManager::Instance()->RandomFind(bulletMaterial, static_cast<MATERIAL_TYPE>(materialType));
    if (const Ref<SceneObject> shown = SpawnPooled(effect, kHitEffectSeconds)) {
        // Parenting makes the effect follow a moving target. The position and rotation are set
        // afterwards, so the final placement is the one passed in.
        if (parent)
            shown->SetParent(parent);
        shown->SetPosition(pos);
        shown->SetRotation(rot);
    }
    _SpawnHitSound(static_cast<int32_t>(ZANTO::EFFECT_ACTION_TYPE::FIRE_GUN), materialType, parent, pos, rot);
    // A driver's shots end here: the effect and sound have been started, but the struck unit does
    // not flash.
    if (OwnerManager && OwnerManager->GetOwner() && OwnerManager->GetOwner()->characterType == ZANTO::CharType::Driver)
        return;
    const Ref<HitBox> box = parent ? parent->GetComponent<HitBox>() : nullptr;
    const Ref<Unit> unit = box && box->health ? box->health->OwnerUnit() : nullptr;
    if (unit && unit->emitter && !GunBattle::IsControlledPlayer(*unit))
        GunBattle::FlashHit(unit, box->defenseType);
}

void BulletGun::_SpawnHitSound(int32_t actionType, int32_t materialType, const Ref<SceneObject>& parent,
                               const Vec3& pos, const Quat& rot)
{
    if (!_effectSet)
        return;
    // The sound plays from a pooled copy of the effect set's object, so the component is looked up
    // on the copy. Hits close together can then sound at their own places.
    const Ref<SceneObject> shown = SpawnPooled(Ref<SceneObject>{_effectSet->GetObject()}, kHitSoundSeconds);
    const Ref<SoundEffectSet> set = shown ? shown->GetComponent<SoundEffectSet>() : nullptr;
    if (!set)
        return;
    if (parent)
        shown->SetParent(parent);
    shown->SetPosition(pos);
    shown->SetRotation(rot);
    const auto action = static_cast<ZANTO::EFFECT_ACTION_TYPE>(actionType);
    // A surface without a sound of its own for this action falls back to the default material's.
    if (!set->PlayEffect(action, static_cast<MATERIAL_TYPE>(materialType)))
        set->PlayEffect(action, MATERIAL_TYPE::DEFAULT);
}

// An owner without an animator ejects no bullet and causes no vibration. The vibration is limited
// to the player controlled on this device, and comes once for each call, so once per pellet.
void BulletGun::CreateProjectile(const BulletFireData& bulletTargetData)
{
    if (!Owner || !Owner->zantoAnimator)
        return;
    if (const Ref<GunController>& hand = gunController->NowController())
        hand->EjectBullet(bulletTargetData);
    if (OwnerManager && OwnerManager->GetOwner() && GunBattle::IsControlledPlayer(*OwnerManager->GetOwner()))
        NativeManager::Instance()->Viberate(NativeManager::VIBRATE_TYPE::FIRE);
}

// Owner, gunController and the gun's stats must be set. The magazine, animation and trigger are
// handled once per shell, the events and ear sounds once per pellet: a shell of 8 pellets costs
// one bullet but can raise 8 sets of hit events.
void BulletGun::_FireGun(ShellHitInfo& shellInfo)
{
    GunBattle::TellAI(*Owner);
    if (gunData.NowGunStat->infiniteMagazine <= 0 && magazine)
        magazine->PopBullet();
    if (OwnerManager)
        OwnerManager->attackingTarget = nullptr;
    while (std::optional<ShotHitInfo> shot = shellInfo.DeQueueHitInfo()) {
        _CallFireEventCallbackFn(shot->hitBox);
        if (!GunBattle::IsControlledPlayer(*Owner))
            GunBattle::PlayEarSound(shot->bulletRay);
    }
    if (Owner->zantoAnimator)
        Owner->zantoAnimator->Shoot(gunController->NowControledGunType() == GunHandType::RightHand);
    gunController->FireTrigger(Owner->velcoityChecker.velocity);
    if (!shootOnLateUpdate)
        gunController->SetBulletType(BULLET_TYPE::NORMAL);
}

// Nothing is raised for a missing box, a box without a unit, or a unit with no health left. For a
// gun damage of 40, the skill event carries 80 for a shooter, 40 for a car's engine, 20 for the
// rest of a car and 40 for anything else.
void BulletGun::_CallFireEventCallbackFn(const Ref<HitBox>& hb)
{
    if (!hb || !hb->health || !hb->health->OwnerUnit())
        return;
    const Ref<Unit> unit = hb->health->OwnerUnit();
    if (hb->health->currentHP() <= 0)
        return;
    const float damage = gunData.NowGunStat->damage;
    const float id = unit->unitBaseInfo ? static_cast<float>(unit->unitBaseInfo->nUnitId) : 0;
    const auto raise = [&](BATTLE_EVENT_TYPE type, float value) { eventCallbackHandler.CallEvent(type, value); };
    switch (unit->GetBattleObjectType()) {
    case BATTLE_OBJECT_TYPE::SHOOTER:
        raise(BATTLE_EVENT_TYPE::HIT_SHOOTER, id);
        raise(BATTLE_EVENT_TYPE::HIT_ALL, id);
        // A head hit is raised in addition to the two general events, not instead of them.
        if (hb->defenseType == DefenseTypeEnum::DefShooterHead)
            raise(BATTLE_EVENT_TYPE::HIT_HEAD, id);
        raise(BATTLE_EVENT_TYPE::HIT_DAMAGE_FOR_SKILL, 2 * damage);
        break;
    case BATTLE_OBJECT_TYPE::CAR:
        raise(BATTLE_EVENT_TYPE::HIT_CAR, id);
        raise(BATTLE_EVENT_TYPE::HIT_ALL, id);
        if (hb->defenseType == DefenseTypeEnum::DefCarEngine) {
            raise(BATTLE_EVENT_TYPE::HIT_ENGINE, id);
            raise(BATTLE_EVENT_TYPE::HIT_DAMAGE_FOR_SKILL, damage);
        } else {
            raise(BATTLE_EVENT_TYPE::HIT_DAMAGE_FOR_SKILL, 0.5f * damage);
        }
        break;
    default: raise(BATTLE_EVENT_TYPE::HIT_DAMAGE_FOR_SKILL, damage);
    }
}

// The push per pellet falls as the count rises, but the total grows. One pellet gives (0.8 + 0.2)
// * 9 = 9; eight give (0.1 + 0.2) * 9 = 2.7 each, 21.6 together. Once the battle has ended, a
// tenth remains. A count below 1 is treated as 1, which avoids dividing by zero.
float BulletGun::GetBulletForce() const
{
    const float ended = GunBattle::BattleEnded() ? kEndedBattlePush : 1.0f;
    return ended * (0.8f / static_cast<float>(std::max(gunData.NowGunStat->bulletCountAtOnce, 1)) + 0.2f) * kPushScale;
}

void BulletGun::AddFireGunInfo(float playTime, float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime,
                               const Ref<HitBox>& realHitBox, float pinpointDamageRatio)
{
    _fireNetInfo.Add(playTime, bulletCheckerX, bulletCheckerY, shootCountInSameTime, realHitBox, pinpointDamageRatio);
}

// Turns a point on the target's board into a direction from this gun's muzzle, then fires along
// it. Without an owner, its AI, an aim target or a muzzle the call does nothing, and no bullet is
// spent.
void BulletGun::FireGun(float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime,
                        const Ref<HitBox>& realHitBox, float pinpointDamageRatio)
{
    if (!Owner || !Owner->AI || !OwnerManager || !OwnerManager->aimTarget())
        return;
    const Ref<SceneObject> muzzle = GetNowGunMuzzle();
    if (!muzzle)
        return;
    if (const Ref<BulletBoard> board = GunBattle::BoardOf(*OwnerManager->aimTarget())) {
        // The board must face the shooter before the conversion, since the world position of a
        // board point depends on how the board is turned.
        board->LookAt(GunBattle::PlayerObjectOf(*Owner));
        bulletDirection = board->ToWorld({bulletCheckerX, bulletCheckerY}) - muzzle->Position();
    } else {
        // A target without a board offers no point to aim at, so the shot goes straight out of the
        // muzzle.
        bulletDirection = muzzle->Forward();
    }
    FireGun(bulletDirection, shootCountInSameTime, realHitBox, pinpointDamageRatio);
}

// Fires one pellet at once, without the shell queue. Calls with a count of 1, 2 and 3 spend one
// bullet and play one animation, because only the count of 1 does either.
void BulletGun::FireGun(const Vec3& bulletDir, int32_t shootCountInSameTime, const Ref<HitBox>& realHitBox,
                        float pinpointDamageRatio)
{
    if (!Owner)
        return;
    GunBattle::TellAI(*Owner);
    if (shootCountInSameTime == 1 && gunData.NowGunStat->infiniteMagazine <= 0 && magazine)
        magazine->PopBullet();
    // For the local user this call casts nothing and deals no damage; only the magazine, animation
    // and trigger steps apply.
    if (!GunBattle::IsLocalUser(*Owner)) {
        const Ref<SceneObject> muzzle = GetNowGunMuzzle();
        const Vec3 start = muzzle ? muzzle->Position() : GetObject().Position();
        const Vec3 direction = GetBulletDirection(bulletDir);
        const engine::Ray ray{start, direction};
        engine::RaycastHit hit;
        Ref<HitBox> named;
        // The checker fills both the hit and the named box, which are used only when it reports a
        // strike.
        const bool struck = Owner->hitChecker &&
                            Owner->hitChecker->FindHittedObj(
                                ray, hit, PluginUtil::GetLayerMask(Owner->targetLayerName, "Floor", "Hitable"), named);
        if (OwnerManager)
            OwnerManager->attackingTarget = nullptr;
        const Ref<HitBox> box = struck ? _HitBoxOf(hit, named) : nullptr;
        if (box) {
            if (box->health && box->health->OwnerUnit())
                UpdateTarget(box->health->OwnerUnit(), hit.point);
            // The box struck by this cast shows the hit, but the damage goes to realHitBox when
            // the caller gave one, even if the two differ. If the cast meets no box, realHitBox
            // receives nothing.
            box->OnHitted(hit, ZANTO::EFFECT_ACTION_TYPE::FIRE_GUN, 1);
            (realHitBox ? realHitBox : box)
                ->OnDamage(gunData.NowGunStat->damage, bulletDir * GetBulletForce(), hit.point);
        }
        BulletFireData data =
            _FireDataFor(struck ? hit : engine::RaycastHit{}, struck ? hit.point : start + bulletDir * kMissLength);
        CreateProjectile(data);
        _CallFireEventCallbackFn(box);
        if (!GunBattle::IsControlledPlayer(*Owner))
            GunBattle::PlayEarSound(ray);
    }
    (void)pinpointDamageRatio;
    if (shootCountInSameTime == 1) {
        if (Owner->zantoAnimator)
            Owner->zantoAnimator->Shoot(gunController->NowControledGunType() == GunHandType::RightHand);
        gunController->FireTrigger(Owner->velcoityChecker.velocity);
    }
    // The bullet type returns to normal after every call, whatever the count, unless
    // shootOnLateUpdate keeps it.
    if (!shootOnLateUpdate)
        gunController->SetBulletType(BULLET_TYPE::NORMAL);
}
