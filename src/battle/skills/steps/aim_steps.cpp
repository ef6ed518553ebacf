/*
 * Runs skills that are aimed like a shot. The deciding client finds a target with its gun and
 * relays the unit, box and point as text; RecvPacket reads them back and fires a pooled
 * projectile, whose arrival calls _OnExplosion. That gathers the units in the blast and, where the
 * skill is decided, sends its fire. The Ex variant sends damage and effects as two separate lists.
 * The chain variant flies no projectile of its own but fires a chain object and hands it the
 * skill's slots.
 */
#include "battle/skills/steps/aim_steps.h"

#include "battle/guns/stray_bullets.h"

#include "battle/flow/item_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/steps/fire_steps.h"
#include "battle/skills/steps/skill_projectile.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/shooters/shooter_base.h"
#include "core/object_pool.h"
#include "core/plugin_util.h"
#include "data/battle/gun_info.h"
#include "data/battle/unit_info.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(SkillAction_AimThrow)
ENGINE_REGISTER(SkillAction_AimFireStrayBullet)
ENGINE_REGISTER(SkillAction_AimThrow_ChainObj)
ENGINE_REGISTER(SkillAction_AimThrowEx)

namespace {

constexpr char kUnitId[] = "AimThrow_unitId";
constexpr char kHitted[] = "AimThrow_Hitted";
constexpr char kBoxId[] = "AimThrow_boxId";
constexpr char kHitX[] = "AimThrow_Hitpos_x";
constexpr char kHitY[] = "AimThrow_Hitpos_y";
constexpr char kHitZ[] = "AimThrow_Hitpos_z";

/// A miss flies along the bullet's ray to what it meets this far away,
constexpr float kMissRayLength = 100;
/// and otherwise to this far from the muzzle.
constexpr float kMissFallback = 30;
constexpr float kProjectileSeconds = 5;

int32_t UnitIdOf(const Ref<Unit>& unit)
{
    // 0 stands for no unit, or for one without its base info.
    return unit && unit->unitBaseInfo ? unit->unitBaseInfo->nUnitId : 0;
}

} // namespace

void SkillAction_AimThrow::_SetIds()
{
    _SetPaketData();
    // Cleared first, so that an owner without a skill leaves no entries from an earlier run.
    _SEIds.clear();
    if (OwnerBehaviour && OwnerBehaviour->OwnerSkill)
        _SEIds = SkillFireEntries(*OwnerBehaviour->OwnerSkill->skillData, damageSlotNum,
                                  {SESlotNum01, SESlotNum02, SESlotNum03});
}

void SkillAction_AimThrow::_SetGunMuzzle()
{
    // The lookup is repeated on each run until a muzzle is known; from then on the gun and muzzle
    // already held are used.
    if (muzzleTransform)
        return;
    _gun = BattleObject::GetGun(OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr).As<BulletGun>();
    if (_gun && _gun->gunController)
        muzzleTransform = _gun->gunController->GetNowGunMuzzle();
}

void SkillAction_AimThrow::_StartSearch()
{
    // The ids and the gun are set before the wait, as the routine reads _gun as soon as it
    // resumes.
    _SetIds();
    _SetGunMuzzle();
    StartRoutine(_SearchHitBoxAfterFixedStep(), "_SearchHitBoxAfterFixedStep");
}

void SkillAction_AimThrow::_RunReceiver()
{
    _SetIds();
    _SetGunMuzzle();
    SelectReadyState();
}

void SkillAction_AimThrow::_RunTest()
{
    _SetIds();
    _SetGunMuzzle();
    // The test fields take the place of what the search or a packet would supply. Nothing is
    // relayed, so the test goes straight to the firing routine.
    _gun = testGun;
    _hitted = testHitted;
    _hitBox = testHitBox;
    _hitBoxLocalPos = testHitLocalPos;
    StartRoutine(_FireAfterFixedStep(), "_FireAfterFixedStep");
}

Routine SkillAction_AimThrow::_SearchHitBoxAfterFixedStep()
{
    co_await engine::NextFixedStep();
    Ref<Unit> target;
    bool hit = false;
    Ref<SceneObject> struck;
    Vec3 point{};
    if (_gun)
        _gun->TestFireAim(target, hit, struck, point);
    // Without a target the skill is cancelled before anything is relayed, so no shot follows from
    // this run.
    if (!target) {
        CancleSkill();
        co_return;
    }
    _targetUnit = target;
    _unitId = UnitIdOf(target);
    _hitted = hit;
    _hitBox = struck;
    // A hit is stored in the struck box's own space, so that the point follows the box until the
    // shot is fired. For an unturned, unscaled box at x 10 struck at x 10.5, 0.5 is kept; if the
    // box has moved to x 12 by then, the shot goes to x 12.5.
    if (hit && struck) {
        if (const Ref<HitBox> box = struck->GetComponent<HitBox>())
            _hitBoxIndex = box->index;
        _hitBoxLocalPos = struck->ToLocal(point);
    } else {
        // On a miss the point is kept as the gun gave it. _ConvertHitBox later puts the target
        // player's bullet board in _hitBox, and the firing routine reads the point in that board's
        // space.
        _hitBoxLocalPos = point;
    }
    // The search fires nothing itself; the shot starts in RecvPacket. _Unpacket must read the same
    // keys, and the flag must be spelled "True" exactly, since any other text is read as a miss.
    SendPacket(SkillDataConvertor::CreateStringPacket({
        {kUnitId, SkillRelayText::Of(_unitId)},
        {kHitted, _hitted ? "True" : "False"},
        {kBoxId, SkillRelayText::Of(_hitBoxIndex)},
        {kHitX, SkillRelayText::Of(_hitBoxLocalPos.x)},
        {kHitY, SkillRelayText::Of(_hitBoxLocalPos.y)},
        {kHitZ, SkillRelayText::Of(_hitBoxLocalPos.z)},
    }));
}

void SkillAction_AimThrow::ReadyPools() const
{
    // With no template there is nothing to pool, and _FireAfterFixedStep ends the step without a
    // shot.
    if (!projectileTemplate)
        return;
    zqObjectPoolManager::Instance()->CreatePool(Ref<SceneObject>{projectileTemplate->GetObject()});
    projectileTemplate->ReadyPools();
}

void SkillAction_AimThrow::RecvPacket(const ZantoPacket::SkillRelayDataInfos& /*data*/)
{
    // The order matters: _ConvertHitBox works from the target unit, the hit flag and the box index
    // that _Unpacket sets.
    _Unpacket();
    _ConvertHitBox();
    StartRoutine(_FireAfterFixedStep(), "_FireAfterFixedStep");
}

void SkillAction_AimThrow::_Unpacket()
{
    _SetPaketData();
    _unitId = SkillRelayText::ToInt(packetData->Variable(kUnitId));
    _hitted = packetData->Variable(kHitted) == "True";
    _hitBoxIndex = SkillRelayText::ToInt(packetData->Variable(kBoxId));
    _hitBoxLocalPos = {SkillRelayText::ToFloat(packetData->Variable(kHitX)),
                       SkillRelayText::ToFloat(packetData->Variable(kHitY)),
                       SkillRelayText::ToFloat(packetData->Variable(kHitZ))};
    // The relay carries only the unit's id, so the unit itself is looked up again here.
    _targetUnit = BattlePlayerManager::Instance()->GetUnit(_unitId);
}

void SkillAction_AimThrow::_ConvertHitBox()
{
    if (!_targetUnit)
        return;
    // A hit finds its box again by index among the unit's hit boxes. A miss has no box, so the
    // target player's bullet board serves as the frame in which the relayed point is given.
    if (_hitted) {
        if (_targetUnit->health) {
            if (const Ref<HitBox>* box = _targetUnit->health->hitBoxesDictionary.Find(_hitBoxIndex); box && *box)
                _hitBox = Ref<SceneObject>{(*box)->GetObject()};
            else
                Debug::LogFormat("[Skill]", "No hit box {0} on unit {1}", _hitBoxIndex, _unitId);
        }
    } else if (_targetUnit->player() && _targetUnit->player()->bulletBoard) {
        _hitBox = Ref<SceneObject>{_targetUnit->player()->bulletBoard->GetObject()};
    }
}

Routine SkillAction_AimThrow::_FireAfterFixedStep()
{
    co_await engine::NextFixedStep();
    const Ref<ShooterBase> shooter = _gun ? Ref<ShooterBase>{_gun->Owner} : nullptr;
    const Ref<ZANTO::Player> player = shooter ? shooter->player() : nullptr;
    // If any of these is missing no projectile flies, but EndState below still runs, so the graph
    // does not get stuck in this step.
    if (projectileTemplate && _gun && shooter && muzzleTransform && player && _hitBox) {
        const Ref<SceneObject> car = player->GetCar() ? Ref<SceneObject>{player->GetCar()->GetObject()} : nullptr;
        const Vec3 muzzle = muzzleTransform->Position();
        const Ref<zqObjectPoolElement> element =
            zqObjectPoolManager::Instance()->Spawn(Ref<SceneObject>{projectileTemplate->GetObject()});
        const Ref<SkillProjectile> projectile = element ? element->GetComponent<SkillProjectile>() : nullptr;
        if (projectile) {
            // The callback and, for a hit, the target unit are set before Fire, so that both are
            // in place when the flight begins.
            projectile->endCallBack = {this, &SkillAction_AimThrow::_OnExplosion};
            if (_hitted) {
                projectile->targetUnit = _targetUnit;
                projectile->Fire(car, muzzle, _hitBox, _hitBox->ToWorld(_hitBoxLocalPos));
            } else {
                const Vec3 aim = _hitBox->ToWorld(_hitBoxLocalPos);
                // Normalizing a zero vector would divide by zero, so an aim point exactly at the
                // muzzle falls back to the z axis.
                const Vec3 direction = glm::length(aim - muzzle) > 0 ? glm::normalize(aim - muzzle) : Vec3{0, 0, 1};
                // The gun's ray gets a new origin and direction, so that it starts at the muzzle
                // and runs through the aimed point.
                engine::Ray ray = _gun->CreateBulletRay();
                ray.origin = muzzle;
                ray.direction = direction;
                const auto landed =
                    engine::Physics::Raycast(ray, kMissRayLength, PluginUtil::GetLayerMask("Floor", "Hitable"));
                // From here on _hitBoxLocalPos holds a world point, which _GetExplosionTargets
                // relies on when _hitted is false. With the muzzle at the origin, a direction
                // along z and nothing met within 100, the shot lands at z 30.
                _hitBoxLocalPos = landed ? landed->point : muzzle + direction * kMissFallback;
                projectile->Fire(car, muzzle, nullptr, _hitBoxLocalPos);
            }
            element->Despawn(kProjectileSeconds);
        }
    }
    // The step ends when the projectile is launched, not when it arrives. _OnExplosion runs later
    // on the members of this object, so the target, box, point and ids must keep their values
    // until then.
    EndState();
}

bool SkillAction_AimThrow::_Decides() const
{
    // Manual and auto control are the ones that ran the search. With any other controller type the
    // blast is worked out but not sent, which keeps one throw from being reported once per client.
    return OwnerBehaviour && (OwnerBehaviour->controllerType == SKILL_CONTROLLER_TYPE::MANUAL ||
                              OwnerBehaviour->controllerType == SKILL_CONTROLLER_TYPE::AUTO);
}

std::vector<Ref<Unit>> SkillAction_AimThrow::_GetExplosionTargets() const
{
    std::vector<Ref<Unit>> units;
    if (!_hitBox || !_targetUnit) {
        Debug::LogError(" AimThrow  Cannot find HitBox!! ");
        return units;
    }
    // A miss lands at a world point; a hit at a point of the struck box.
    const Vec3 centre = _hitted ? _hitBox->ToWorld(_hitBoxLocalPos) : _hitBoxLocalPos;
    // explosionSize is a diameter: a size of 3 gives a radius of 1.5. Without a template the
    // radius is 0.5.
    const float radius = projectileTemplate ? projectileTemplate->explosionSize * 0.5f : 0.5f;
    const int32_t playerId = _targetUnit->GetIDs().player_id;
    for (const Ref<engine::Collider>& collider : engine::Physics::SphereOverlap(centre, radius)) {
        const Ref<HitBox> box = collider ? collider->GetObject().GetComponent<HitBox>() : nullptr;
        // Only units of the target's player count; boxes of other players inside the sphere are
        // passed over, as are colliders without a hit box.
        if (!box || !box->Owner || box->Owner->GetIDs().player_id != playerId)
            continue;
        // One unit can have several hit boxes. If the sphere touches two of them the unit turns up
        // twice, and comparing ids keeps it to one entry.
        if (std::ranges::none_of(units, [&](const Ref<Unit>& unit) { return UnitIdOf(unit) == UnitIdOf(box->Owner); }))
            units.push_back(box->Owner);
    }
    return units;
}

void SkillAction_AimThrow::_FillTargets(const std::vector<Ref<Unit>>& units) const
{
    // Replaces the list rather than adding to it, so a blast that caught nobody leaves it empty.
    packetData->targets.clear();
    for (const Ref<Unit>& unit : units) {
        SkillTargetInfo entry;
        entry.unitId(UnitIdOf(unit));
        entry.gunId(0);
        packetData->targets.push_back(entry);
    }
}

void SkillAction_AimThrow::_RunAfterObjs() const
{
    for (const Ref<SceneObject>& object : runAfterObjects) {
        // The step is started directly, not through the graph. Empty entries and objects without a
        // step are skipped.
        if (const Ref<SkillStateBase> step = object ? object->GetComponent<SkillStateBase>() : nullptr)
            step->OnStartState();
    }
}

void SkillAction_AimThrow::_SendFire(const std::vector<ZantoPacket::SkillTarget>& targets) const
{
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    const Ref<BattleObject> owner = OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr;
    const Ref<Unit> firer = BattleObject::GetUnit(owner);
    if (!send || !firer)
        return;
    // The gun id sent is 0 unless the skill's owner is itself a gun with its info loaded.
    const Ref<GunBase> gun =
        owner && owner->GetBattleObjectType() == BATTLE_OBJECT_TYPE::GUN ? owner.As<GunBase>() : nullptr;
    ZantoPacket::SkillTargetInfos infos;
    infos.SkillTarget_list = targets;
    // The count travels beside the list and must match its length.
    infos.unit_count_ = static_cast<int32_t>(targets.size());
    const BattleObjectIdSet ids = firer->GetIDs();
    send->SendSkillFire(ids.player_id, ids.unit_id, gun && gun->gunInfo ? static_cast<int32_t>(gun->gunInfo->ID) : 0,
                        _SkillId(), 0, infos);
}

void SkillAction_AimThrow::_OnExplosion()
{
    _SetPaketData();
    // This return also skips the objects that run after the blast, which the Ex variant still
    // starts.
    if (!_hitBox || !_targetUnit) {
        Debug::LogError(" AimThrow  Cannot find HitBox!! ");
        return;
    }
    const std::vector<Ref<Unit>> units = _GetExplosionTargets();
    _FillTargets(units);
    if (_Decides()) {
        std::vector<ZantoPacket::SkillTarget> targets;
        // One entry is made for each pair of unit and fire entry: two units and three entries in
        // _SEIds give six targets.
        for (const Ref<Unit>& unit : units) {
            const BattleObjectIdSet ids = unit->GetIDs();
            for (const SkillFireData& entry : _SEIds)
                targets.push_back({.player_id_ = ids.player_id,
                                   .unit_id_ = ids.unit_id,
                                   .skill_id_ = _SkillId(),
                                   .gun_id_ = 0,
                                   .nDamageId_ = entry.damageId,
                                   .fDamage_Percent_ = entry.damageRatio,
                                   .nSeid_ = entry.SEId});
        }
        _SendFire(targets);
    }
    // Runs whether or not this client decides. It stands between _FillTargets and the clear below
    // because the struck units are in packetData only for the length of this call.
    _RunAfterObjs();
    packetData->targets.clear();
}

void SkillAction_AimThrowEx::_OnExplosion()
{
    _SetPaketData();
    // A missing box or target is logged and nothing is sent, but unlike in the base version the
    // objects that run after the blast are still started.
    const bool found = _hitBox && _targetUnit;
    if (!found)
        Debug::LogError(" AimThrow  Cannot find HitBox!! ");
    const std::vector<Ref<Unit>> units = found ? _GetExplosionTargets() : std::vector<Ref<Unit>>{};
    if (found) {
        _FillTargets(units);
        if (_Decides()) {
            std::vector<ZantoPacket::SkillTarget> damage;
            // damageTarget here and seTarget below filter the same blast separately, so a unit may
            // be in both lists, in one or in neither. A filter that returns no value counts as no
            // units.
            for (const Ref<Unit>& unit : Unit::FilterUnit(units, damageTarget).value_or(std::vector<Ref<Unit>>{})) {
                const BattleObjectIdSet ids = unit->GetIDs();
                for (const SkillFireData& entry : _SEIds) {
                    // Entries without a damage id are left to the effect list. An entry with
                    // damageId 7 and SEId 0 goes into this list only; one with both ids set goes
                    // into both.
                    if (entry.damageId >= 1)
                        damage.push_back({.player_id_ = ids.player_id,
                                          .unit_id_ = ids.unit_id,
                                          .skill_id_ = _SkillId(),
                                          .nDamageId_ = entry.damageId,
                                          .fDamage_Percent_ = entry.damageRatio});
                }
            }
            _SendFire(damage);
            std::vector<ZantoPacket::SkillTarget> effects;
            for (const Ref<Unit>& unit : Unit::FilterUnit(units, seTarget).value_or(std::vector<Ref<Unit>>{})) {
                const BattleObjectIdSet ids = unit->GetIDs();
                int32_t gunId = 0;
                // Only a shooter gets the id of its gun, and only if seGunTarget asks for it; for
                // other units the gun id stays 0.
                if (seGunTarget == SKILL_TARGET_GUN_TYPE::SELECTED_GUN &&
                    unit->GetBattleObjectType() == BATTLE_OBJECT_TYPE::SHOOTER) {
                    const Ref<GunBase> gun = BattleObject::GetGun(unit);
                    gunId = gun && gun->gunInfo ? static_cast<int32_t>(gun->gunInfo->ID) : 0;
                }
                for (const SkillFireData& entry : _SEIds) {
                    if (entry.SEId > 0)
                        effects.push_back({.player_id_ = ids.player_id,
                                           .unit_id_ = ids.unit_id,
                                           .skill_id_ = _SkillId(),
                                           .gun_id_ = gunId,
                                           .nSeid_ = entry.SEId});
                }
            }
            _SendFire(effects);
        }
    }
    _RunAfterObjs();
    packetData->targets.clear();
}

// SkillAction_AimThrow_ChainObj

void SkillAction_AimThrow_ChainObj::ReadyPools() const
{
    _record.strayBulletTemplateName = chainObjectName;
    const Ref<SceneObject> original = ItemManager::Instance()->GetBattleComponentObject(chainObjectName);
    if (!original)
        return;
    zqObjectPoolManager::Instance()->CreatePool(original);
    // The chain object may hold several projectiles, and each prepares the pools it needs itself.
    for (const Ref<SkillProjectile>& flight : original->GetComponentsInChildren<SkillProjectile>(true))
        flight->ReadyPools();
}

void SkillAction_AimThrow_ChainObj::_FireAndEnd()
{
    _Fire();
    EndState();
}

void SkillAction_AimThrow_ChainObj::_Fire()
{
    const Ref<BattleObject> owner = OwnerBehaviour ? OwnerBehaviour->OwnerObj : nullptr;
    // AimTargetData fills the record that FireNet uses. If it fails nothing is fired, and
    // _FireAndEnd still ends the step.
    if (!FireChainStrayBullet::AimTargetData(BattleObject::GetShooterBase(owner), _record))
        return;
    _record.strayBulletTemplateName = chainObjectName;
    // The chain object is registered under this player as it is fired, so that its relay carries its id.
    const Ref<FireChainStrayBullet> fired = _record.FireNet();
    // The cast gives null if the fired object is of another kind; it then stays fired but takes no
    // slots from this skill.
    auto* chain = fired ? dynamic_cast<FireChainStrayBulletSkill*>(fired.Get()) : nullptr;
    if (!chain)
        return;
    // These are set only after FireNet has returned, so the chain object cannot count on them
    // while it is being fired.
    chain->OwnerBehaviour = OwnerBehaviour;
    chain->targetType = seTarget;
    chain->SESlotNum01 = SESlot01;
    chain->SESlotNum02 = SESlot02;
    chain->SESlotNum03 = SESlot03;
    chain->damageSlotNum = damageSlot;
}
