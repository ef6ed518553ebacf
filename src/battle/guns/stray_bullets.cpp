/*
 * Flies projectiles from a gunner's gun to an aimed point and, for chain objects, onward from car
 * to car. A relay record describes the shot: the client acting for the firing player flies its
 * copy in FireNet, the others in RcvMessage, and StrayBulletFlight turns the record's ids into
 * objects of the local scene. The flight starts in a routine at the next fixed step, and its end
 * calls Explosion, from which the acting client relays the next jump or sends the strike. Move and
 * end records find a chain object by its smart object id, so its copies must be registered under
 * the same one.
 */
#include "battle/guns/stray_bullets.h"

#include "battle/flow/battle_folders.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/item_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_battle.h"
#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/skills/skill_relay.h"
#include "battle/skills/steps/skill_projectile.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/status_effects/status_effect_fire_caller.h"
#include "battle/units/battle_object.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/object_pool.h"
#include "core/plugin_util.h"
#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(FireStrayBullet)
ENGINE_REGISTER(FireStrayBulletSE)
ENGINE_REGISTER(FireChainStrayBullet)
ENGINE_REGISTER(FireChainStrayBulletSE)
ENGINE_REGISTER(FireChainStrayBulletSkill)

BATTLE_PACKET_REGISTER(BP_FIRE_STRAYBULLET, BATTLEPACKETID::FIRE_STRAYBULLET)
BATTLE_PACKET_REGISTER(BP_FIRE_CHAIN_OBJECT, BATTLEPACKETID::FIRE_CHAIN_OBJECT)
BATTLE_PACKET_REGISTER(BP_MOVE_CHAIN_OBJECT, BATTLEPACKETID::MOVE_CHAIN_OBJECT)
BATTLE_PACKET_REGISTER(BP_END_CHAIN_OBJECT, BATTLEPACKETID::END_CHAIN_OBJECT)

namespace {

/// A stray bullet and an end record give their object back this long after.
constexpr float kReturnSeconds = 10;
constexpr float kMissRayLength = 100;
constexpr float kMissFallback = 30;
// Added to both ends of a jump between units; the first jump after a hit leaves from the struck
// point without it.
constexpr Vec3 kJumpLift{0, 0.5f, 0};
/// Room for a chain object's template name in its kept record.
constexpr size_t kTemplateNameRoom = 32;
/// A strike's damage and effects come from the skill's three effect slots, on a player's car and gunner at most.
constexpr size_t kMostEffectsAStrike = 3;
constexpr size_t kMostUnitsAStrike = 2;

// Id 0 stands for no unit and is not looked up, so a move record without a car resolves to none.
Ref<Unit> UnitOf(int32_t unitId)
{
    return unitId != 0 ? BattlePlayerManager::Instance()->GetUnit(unitId) : nullptr;
}

/// The firing unit's player is one that this client acts for.
bool Acts(int32_t actorUnitId)
{
    const Ref<Unit> actor = UnitOf(actorUnitId);
    return actor && BattlePlayerManager::NeedSendNet(actor->player());
}

// Logs and returns none for an unknown name, so callers must check before they use the copy.
Ref<zqObjectPoolElement> SpawnTemplate(const std::string& name)
{
    const Ref<SceneObject> original = ItemManager::Instance()->GetBattleComponentObject(name);
    if (!original) {
        Debug::LogError(Format("No stray bullet template {0}", name));
        return nullptr;
    }
    return zqObjectPoolManager::Instance()->Spawn(original);
}

Ref<SceneObject> PlayersRoot()
{
    const Ref<BattleFolders> folders = GameManager::Instance()->inGameFolders;
    return folders ? folders->playersRoot : nullptr;
}

Ref<SceneObject> MuzzleOf(const Ref<BulletGun>& gun)
{
    return gun ? gun->GetNowGunMuzzle() : nullptr;
}

/// Fills the record from a test shot of the shooter's selected gun at its aim target; false without one.
bool AimRecord(const Ref<ShooterBase>& fireShooter, BP_FIRE_STRAYBULLET& record)
{
    // A selected gun of another kind fails the cast and counts as no gun.
    const Ref<BulletGun> gun =
        fireShooter ? Ref<BulletGun>{dynamic_cast<BulletGun*>(fireShooter->selectedGun().Get())} : nullptr;
    if (!gun || !fireShooter->gunManager || !fireShooter->gunManager->aimTarget())
        return false;
    Ref<Unit> target;
    bool hitted = false;
    Ref<SceneObject> struck;
    Vec3 hitPos{};
    gun->TestFireAim(target, hitted, struck, hitPos);
    if (!target)
        return false;
    record.actiorUnitId = fireShooter->GetIDs().unit_id;
    record.targetUnitId = target->GetIDs().unit_id;
    record.hitted = hitted;
    // The record names the struck part by its hit box index, so a strike on something without a
    // hit box is recorded as a miss.
    const Ref<HitBox> box = hitted && struck ? struck->GetComponent<HitBox>() : nullptr;
    if (box) {
        record.targetHitboxIndex = box->index;
        // Stored in the box's own space: the unit may stand elsewhere in another client's scene,
        // and the point still lands on the same spot of its body.
        record.hitLocalPosition = Vector3Data::FromVector3(box->GetObject().ToLocal(hitPos));
    } else {
        record.hitted = false;
        record.hitLocalPosition = Vector3Data::FromVector3(hitPos);
    }
    return true;
}

void ShakeCarOf(const Ref<Unit>& unit)
{
    if (const Ref<ZantoCar> car = unit ? BattleObject::GetCar(unit) : nullptr)
        car->PlayShaking();
}

// Runs the script on a miss too, but then with no target. SendNet is true just where this client
// acts for the firing car's player; elsewhere Send still runs with it false.
void SendFollowUps(const Shared<StatusEffectFireCaller>& script, const std::vector<NEXT_SE_SLOT>& nextSEIDs,
                   const Ref<Unit>& actorCar, const Ref<Unit>& target, bool hitted)
{
    if (!script)
        return;
    script->nextSEIDs = nextSEIDs;
    script->target = hitted ? Ref<BattleObject>{target} : nullptr;
    script->SendNet = actorCar && BattlePlayerManager::NeedSendNet(actorCar->player());
    script->Send();
}

} // namespace

// StrayBulletFlight

bool StrayBulletFlight::Resolve(const BP_FIRE_STRAYBULLET& data)
{
    const Ref<Unit> actor = UnitOf(data.actiorUnitId);
    _actorShooter = actor ? Ref<ShooterBase>{dynamic_cast<ShooterBase*>(actor.Get())} : nullptr;
    if (!_actorShooter)
        return false;
    _actorGun = Ref<BulletGun>{dynamic_cast<BulletGun*>(_actorShooter->selectedGun().Get())};
    _actorCar = _actorShooter->player() ? Ref<Unit>{_actorShooter->player()->GetCar()} : nullptr;
    _targetUnit = UnitOf(data.targetUnitId);
    const Ref<SceneObject> muzzle = MuzzleOf(_actorGun);
    const Vec3 from = muzzle ? muzzle->Position() : _actorShooter->GetObject().Position();
    if (data.hitted) {
        const Ref<HitBox> box =
            _targetUnit && _targetUnit->health ? _targetUnit->health->GetHitBox(data.targetHitboxIndex) : nullptr;
        if (box) {
            _targetHit = Ref<SceneObject>{box->GetObject()};
            // Converted with the box's present place in this scene, so each client's flight ends
            // on its own copy of the target.
            point = box->GetObject().ToWorld(data.hitLocalPosition.ToVector3());
            return true;
        }
    }
    // A miss ends on the first surface along the gun's ray towards the board point, or short of the board.
    const Ref<BulletBoard> board = _targetUnit ? GunBattle::BoardOf(*_targetUnit) : nullptr;
    const Vec3 boardPoint = board ? GunBattle::BoardToWorld(board, data.hitLocalPosition.ToVector3()) : from;
    const Vec3 direction = engine::Normalized(boardPoint - from);
    engine::Ray ray = _actorGun ? _actorGun->CreateBulletRay() : engine::Ray{from, direction};
    // Origin and direction are both replaced, so the flight follows the line from the muzzle to
    // the board point whatever ray the gun made.
    ray.origin = from;
    ray.direction = direction;
    const auto hit = engine::Physics::Raycast(ray, kMissRayLength, PluginUtil::GetLayerMask("Floor", "Hitable"));
    // With nothing on the two layers within 100 units, the flight ends 30 units out along the
    // line.
    point = hit ? hit->point : from + direction * kMissFallback;
    // A miss has no struck object, so its end hangs on the common players' root, which may itself
    // be none.
    _targetHit = PlayersRoot();
    return true;
}

// BP_FIRE_STRAYBULLET

Ref<FireStrayBulletSE> BP_FIRE_STRAYBULLET::FireNet()
{
    SendMessage();
    return Acts(actiorUnitId) ? _FireStrayBullet() : nullptr;
}

void BP_FIRE_STRAYBULLET::RcvMessage()
{
    // The acting client flew its own when it sent the record.
    if (UnitOf(actiorUnitId) && !Acts(actiorUnitId))
        _FireStrayBullet();
}

Ref<FireStrayBulletSE> BP_FIRE_STRAYBULLET::_FireStrayBullet()
{
    const Ref<zqObjectPoolElement> copy = SpawnTemplate(strayBulletTemplateName);
    if (!copy)
        return nullptr;
    // The return is scheduled before anything can fail, so a copy without the bullet component, or
    // one whose flight never starts, still goes back to the pool.
    copy->Despawn(kReturnSeconds);
    const Ref<FireStrayBulletSE> bullet = copy->GetObject().GetComponent<FireStrayBulletSE>();
    if (bullet)
        bullet->FireStart(*this);
    return bullet;
}

// BP_FIRE_CHAIN_OBJECT

Ref<FireChainStrayBullet> BP_FIRE_CHAIN_OBJECT::FireNet()
{
    // A client that does not act relays the record with the id it already holds and flies nothing.
    if (!Acts(actiorUnitId)) {
        SendMessage();
        return nullptr;
    }
    // The order matters: the copy is made, registered, and its id written into the record before
    // the record is sent. Sent any earlier, the record would carry an id under which the other
    // clients could not match later moves.
    const Ref<FireChainStrayBullet> chain = _FireChainStrayBullet();
    if (chain) {
        chain->IdSet.type = SMARTOBJECT_CREATETYPE::USER;
        // The unit is known to exist here, as Acts has just resolved it.
        chain->IdSet.playerId = UnitOf(actiorUnitId)->GetIDs().player_id;
        chain->RegistBattleSmartObjectBase();
        smartObjectID = chain->IdSet;
        // FireStart copied the record before the id was known, so the chain's own copy needs it as
        // well. The cast holds because FireStart has just pointed data at a BP_FIRE_CHAIN_OBJECT.
        if (chain->data)
            static_cast<BP_FIRE_CHAIN_OBJECT&>(*chain->data).smartObjectID = chain->IdSet;
    }
    SendMessage();
    return chain;
}

void BP_FIRE_CHAIN_OBJECT::RcvMessage()
{
    if (!UnitOf(actiorUnitId) || Acts(actiorUnitId))
        return;
    // This copy answers to the id that the firing client gave its own, which firing it here would overwrite.
    const BattleSmartObjectID sent = smartObjectID;
    if (const Ref<FireChainStrayBullet> chain = _FireChainStrayBullet()) {
        // Registering under the sent id is what lets this client's copy answer the move and end
        // records.
        BattleSmartObjectManager::Instance()->AddAs(chain, sent);
        smartObjectID = sent;
        if (chain->data)
            static_cast<BP_FIRE_CHAIN_OBJECT&>(*chain->data).smartObjectID = sent;
    }
}

Ref<FireChainStrayBullet> BP_FIRE_CHAIN_OBJECT::_FireChainStrayBullet()
{
    // Unlike a stray bullet, the copy gets no timed return here, since its jumps may take any
    // length of time; the end record starts that timer.
    const Ref<zqObjectPoolElement> copy = SpawnTemplate(strayBulletTemplateName);
    if (!copy)
        return nullptr;
    Ref<FireChainStrayBullet> chain = copy->GetObject().GetComponent<FireChainStrayBullet>();
    if (!chain)
        return nullptr;
    // Whatever id the pooled copy holds so far; both callers replace it once the copy is
    // registered.
    smartObjectID = chain->IdSet;
    chain->FireStart(*this);
    const Ref<Unit> actor = UnitOf(actiorUnitId);
    const auto* shooter = actor ? dynamic_cast<ShooterBase*>(actor.Get()) : nullptr;
    if (shooter && shooter->zantoAnimator)
        shooter->zantoAnimator->Shoot(true);
    return chain;
}

// BP_MOVE_CHAIN_OBJECT and BP_END_CHAIN_OBJECT

void BP_MOVE_CHAIN_OBJECT::_MoveStrayBullet()
{
    // An id that is not registered here, or that belongs to another kind of object, makes the
    // record do nothing.
    const Ref<BattleSmartObjectBase> found = BattleSmartObjectManager::Instance()->Get(smartObjectID);
    if (auto* chain = found ? dynamic_cast<FireChainStrayBullet*>(found.Get()) : nullptr)
        chain->MoveNext(*this);
}

void BP_END_CHAIN_OBJECT::_EndStrayBullet()
{
    const Ref<BattleSmartObjectBase> found = BattleSmartObjectManager::Instance()->Get(smartObjectID);
    if (const Ref<zqObjectPoolElement> pooled =
            found ? found->GetObject().GetComponent<zqObjectPoolElement>() : nullptr)
        pooled->Despawn(kReturnSeconds);
}

// FireStrayBullet

Shared<BP_FIRE_STRAYBULLET> FireStrayBullet::MakeTargetData(const Ref<ShooterBase>& fireShooter)
{
    // The template's name is left at its default "-", so the caller must set it before firing.
    auto record = Make<BP_FIRE_STRAYBULLET>();
    return AimRecord(fireShooter, *record) ? record : nullptr;
}

void FireStrayBullet::FireStart(const BP_FIRE_STRAYBULLET& record)
{
    // Kept by value, because the routine reads it after this call has returned and the caller's
    // record may be gone.
    data = record;
    // A pooled copy may be fired again while its last routine is still waiting; stopping that one
    // keeps a single launch per fire.
    fireRoutine.Stop();
    fireRoutine = StartRoutine(_Fire());
}

Routine FireStrayBullet::_Fire()
{
    // Nothing is resolved before the next fixed step, which leaves the caller time to set fields
    // on the copy it was handed.
    co_await engine::NextFixedStep{};
    if (!_InitData() || !projectile)
        co_return;
    const Ref<SceneObject> muzzle = MuzzleOf(_actorGun);
    const Ref<SceneObject> from = _actorCar ? Ref<SceneObject>{_actorCar->GetObject()} : nullptr;
    // Set before Fire, so even a flight that ends at once reports back. Explosion is virtual, so a
    // derived bullet's own version runs.
    projectile->endCallBack = {this, &FireStrayBullet::Explosion};
    projectile->SetActive(true);
    projectile->Fire(from, muzzle ? muzzle->Position() : _actorShooter->GetObject().Position(), _targetHit,
                     data.hitLocalPosition.ToVector3());
}

bool FireStrayBullet::_InitData()
{
    StrayBulletFlight flight;
    if (!flight.Resolve(data))
        return false;
    _actorShooter = flight._actorShooter;
    _actorGun = flight._actorGun;
    _actorCar = flight._actorCar;
    _targetUnit = flight._targetUnit;
    _targetHit = flight._targetHit;
    // From here on the record holds a world point, not one in box or board space, so it must not
    // be resolved a second time; FireStart brings a fresh record.
    data.hitLocalPosition = Vector3Data::FromVector3(flight.point);
    return true;
}

void FireStrayBulletSE::Explosion()
{
    if (data.hitted && _targetUnit)
        ShakeCarOf(_targetUnit);
    SendFollowUps(explosionScript, nextSEIDs, _actorCar, _targetUnit, data.hitted);
}

// FireChainStrayBullet

Shared<BP_FIRE_CHAIN_OBJECT> FireChainStrayBullet::MakeTargetData(const Ref<ShooterBase>& fireShooter)
{
    auto record = Make<BP_FIRE_CHAIN_OBJECT>();
    return AimRecord(fireShooter, *record) ? record : nullptr;
}

bool FireChainStrayBullet::AimTargetData(const Ref<ShooterBase>& fireShooter, BP_FIRE_CHAIN_OBJECT& record)
{
    // The name is moved out around the reset and back in, so its storage survives and the next
    // throw need not allocate it again.
    std::string name = std::move(record.strayBulletTemplateName);
    record = BP_FIRE_CHAIN_OBJECT{};
    record.strayBulletTemplateName = std::move(name);
    return AimRecord(fireShooter, record);
}

void FireChainStrayBullet::OnCreate()
{
    BattleSmartObjectBase::OnCreate();
    _kept = Make<BP_FIRE_CHAIN_OBJECT>();
    _kept->strayBulletTemplateName.reserve(kTemplateNameRoom);
}

void FireChainStrayBullet::FireStart(const BP_FIRE_CHAIN_OBJECT& record)
{
    // Covers a copy that is fired without OnCreate having made the record.
    if (!_kept)
        _kept = Make<BP_FIRE_CHAIN_OBJECT>();
    *_kept = record;
    data = _kept;
    // _NextCheckNet counts chainCount down, so the first fire remembers the template's value and
    // later ones restore it: a template of 3 that ended at 1 starts again at 3.
    if (!_templateChainCount)
        _templateChainCount = chainCount;
    chainCount = *_templateChainCount;
    fireRoutine.Stop();
    fireRoutine = StartRoutine(_Fire());
}

Routine FireChainStrayBullet::_Fire()
{
    co_await engine::NextFixedStep{};
    // Marks that the next jump leaves from the struck hit box rather than from a unit's position.
    firstNext = true;
    if (!_FireInitData() || !projectile)
        co_return;
    const Ref<SceneObject> muzzle = MuzzleOf(_actorGun);
    const Ref<SceneObject> from = _actorCar ? Ref<SceneObject>{_actorCar->GetObject()} : nullptr;
    _Launch(from, muzzle ? muzzle->Position() : _actorShooter->GetObject().Position(), _targetHit, _hitLocal);
}

bool FireChainStrayBullet::_FireInitData()
{
    StrayBulletFlight flight;
    if (!data || !flight.Resolve(*data))
        return false;
    _actorShooter = flight._actorShooter;
    _actorGun = flight._actorGun;
    _actorCar = flight._actorCar;
    _targetUnit = flight._targetUnit;
    _targetHit = flight._targetHit;
    // Despite its name this member holds a world point. The record keeps the box's local one,
    // which MoveNext converts again when the chain jumps, as the target may have moved by then.
    _hitLocal = flight.point;
    return true;
}

// Shared by the first shot and the jumps, so Explosion is called at the end of each leg, not just
// the last.
void FireChainStrayBullet::_Launch(const Ref<SceneObject>& from, Vec3 fromPos, const Ref<SceneObject>& to, Vec3 toPos)
{
    projectile->endCallBack = {this, &FireChainStrayBullet::Explosion};
    projectile->SetActive(true);
    projectile->Fire(from, fromPos, to, toPos);
}

void FireChainStrayBullet::Explosion()
{
    // A miss strikes nothing to jump from.
    if (!data || !data->hitted || !_targetUnit)
        return;
    // The shake plays on whichever client flies a copy; choosing the next target is left to the
    // acting client, or the copies would draw different ones.
    ShakeCarOf(_targetUnit);
    if (_actorCar && BattlePlayerManager::NeedSendNet(_actorCar->player()))
        _NextCheckNet(_targetUnit);
}

void FireChainStrayBullet::_NextCheckNet(const Ref<Unit>& targetUnit)
{
    const Ref<ZANTO::Player> struck = targetUnit ? targetUnit->player() : nullptr;
    // Without player data the team is unknown, so nobody is counted and the chain stops.
    const bool known = struck && struck->playerInfo && struck->playerInfo->playerData;
    const int32_t team = known ? struck->playerInfo->playerData->teamNum : 0;
    const Ref<BattlePlayerManager> players = BattlePlayerManager::Instance();
    const size_t others = known ? players->CountPlayers(team, true, struck) : 0;
    // A chain that stops stays where it stopped, until an end record for it comes.
    if (chainCount < 1 || others == 0)
        return;
    // The count is the number of jumps after the first strike: with 1, the first strike jumps and
    // the second stops. It drops before a car is found, so drawing a player without one spends the
    // jump and sends nothing.
    --chainCount;
    const auto drawn = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others)));
    // Must be given the same team, flag and excluded player as CountPlayers above, or the drawn
    // index would not fit the list it was counted from.
    const Ref<ZANTO::Player> next = players->PlayerOfTeam(team, true, struck, drawn);
    if (const Ref<ZantoCar> car = next ? next->GetCar() : nullptr)
        _MoveNextNet(Ref<Unit>{car});
}

void FireChainStrayBullet::_MoveNextNet(const Ref<Unit>& targetUnit)
{
    // This client jumps when its own record comes back, like every other.
    BP_MOVE_CHAIN_OBJECT move = MakeMoveTargetData(targetUnit);
    move.SendMessage();
}

BP_MOVE_CHAIN_OBJECT FireChainStrayBullet::MakeMoveTargetData(const Ref<Unit>& target) const
{
    BP_MOVE_CHAIN_OBJECT move;
    move.smartObjectID = IdSet;
    // A jump always goes to the player's car, even if the given unit is the gunner. Without a car
    // the id is 0, which MoveNext ignores.
    const Ref<ZantoCar> car = target && target->player() ? target->player()->GetCar() : nullptr;
    move.targetUnitID = car ? car->GetIDs().unit_id : 0;
    return move;
}

void FireChainStrayBullet::MoveNext(const BP_MOVE_CHAIN_OBJECT& record)
{
    if (!projectile || !data)
        return;
    const Ref<Unit> next = UnitOf(record.targetUnitID);
    if (!next)
        return;
    // The first jump after a hit starts at the struck point, worked out anew from the box's
    // present place. If the box is gone, the point and object of the first flight serve instead.
    // The old target is needed for this, so it is replaced only afterwards.
    if (firstNext && data->hitted) {
        firstNext = false;
        const Ref<HitBox> box =
            _targetUnit && _targetUnit->health ? _targetUnit->health->GetHitBox(data->targetHitboxIndex) : nullptr;
        if (box) {
            _targetHit = Ref<SceneObject>{box->GetObject()};
            _hitLocal = box->GetObject().ToWorld(data->hitLocalPosition.ToVector3());
        }
        _targetUnit = next;
        _Launch(_targetHit, _hitLocal, Ref<SceneObject>{next->GetObject()}, next->GetObject().Position() + kJumpLift);
        return;
    }
    firstNext = false;
    // The last target becomes the start and the new one is stored before launch, since Explosion
    // takes _targetUnit as the unit struck. A chain that hit one car and jumped to a second leaves
    // for a third from the second car's position, raised by 0.5.
    const Ref<Unit> previous = std::exchange(_targetUnit, next);
    const Ref<SceneObject> start = previous ? Ref<SceneObject>{previous->GetObject()} : _targetHit;
    // With no previous unit, the flight leaves from the end of the first shot.
    const Vec3 startPos = previous ? previous->GetObject().Position() + kJumpLift : _hitLocal;
    _Launch(start, startPos, Ref<SceneObject>{next->GetObject()}, next->GetObject().Position() + kJumpLift);
}

void FireChainStrayBulletSE::Explosion()
{
    // The base returns early on a miss, yet the follow-ups are still sent, then without a target.
    FireChainStrayBullet::Explosion();
    SendFollowUps(explosionScript, nextSEIDs, _actorCar, _targetUnit, data && data->hitted);
}

// FireChainStrayBulletSkill

void FireChainStrayBulletSkill::OnCreate()
{
    FireChainStrayBullet::OnCreate();
    _SEIds.reserve(kMostEffectsAStrike);
    // Room for 2 units with 3 effects, 6 entries, so that a strike in play need not grow the list.
    _targets.SkillTarget_list.reserve(kMostUnitsAStrike * kMostEffectsAStrike);
}

void FireChainStrayBulletSkill::Explosion()
{
    FireChainStrayBullet::Explosion();
    // Misses send nothing, and other clients stop here, so a strike reaches the server once.
    if (!data || !data->hitted || !_actorCar || !BattlePlayerManager::NeedSendNet(_actorCar->player()))
        return;
    const Ref<zqSkillBase> skill = OwnerBehaviour ? Ref<zqSkillBase>{OwnerBehaviour->OwnerSkill} : nullptr;
    const Shared<cSkillInfo> info = skill ? skill->skillData : nullptr;
    // The list is filled before _GetTargetInfo below reads it; clearing keeps its storage.
    _SEIds.clear();
    if (info) {
        const int32_t damage = static_cast<int32_t>(info->GetId(damageSlotNum));
        const int32_t first = static_cast<int32_t>(info->GetId(SESlotNum01));
        // Damage and the first effect share an entry, made if either is set; the other two slots
        // add entries without damage, so it is not dealt again. Damage 120 with slots 5, 0 and 7
        // gives two entries: 120 with 5, and 7 alone.
        if (damage > 0 || first > 0)
            _SEIds.push_back({.damageId = damage, .SEId = first});
        for (const SKILL_SE_SLOT_NUM slot : {SESlotNum02, SESlotNum03})
            if (const int32_t id = static_cast<int32_t>(info->GetId(slot)); id > 0)
                _SEIds.push_back({.SEId = id});
    }
    const Ref<BattlePlayerSendPacketHandler> send = BattleServerClient::Instance()->sendPacketHandler;
    // The gun's owner is named as the sender; the firing shooter stands in only when there is no
    // gun.
    const Ref<ShooterBase> gunOwner = _actorGun ? _actorGun->Owner : _actorShooter;
    if (!send || !gunOwner)
        return;
    const BattleObjectIdSet ids = gunOwner->GetIDs();
    // Missing gun or skill data goes out as id 0 rather than holding the message back.
    send->SendSkillFire(ids.player_id, ids.unit_id,
                        _actorGun && _actorGun->gunInfo ? static_cast<int32_t>(_actorGun->gunInfo->ID) : 0,
                        info ? static_cast<int32_t>(info->skillId) : 0, 0, _GetTargetInfo(_targetUnit));
}

void FireChainStrayBulletSkill::_GetSkillTarget(const Ref<Unit>& unit,
                                                std::vector<ZantoPacket::SkillTarget>& targets) const
{
    // A player lacking a car or a main shooter simply adds no entries for it.
    if (!unit)
        return;
    const BattleObjectIdSet ids = unit->GetIDs();
    const Ref<zqSkillBase> skill = OwnerBehaviour ? Ref<zqSkillBase>{OwnerBehaviour->OwnerSkill} : nullptr;
    const int32_t skillId = skill && skill->skillData ? static_cast<int32_t>(skill->skillData->skillId) : 0;
    for (const SkillFireData& entry : _SEIds)
        targets.push_back({.player_id_ = ids.player_id,
                           .unit_id_ = ids.unit_id,
                           .skill_id_ = skillId,
                           .gun_id_ = 0,
                           .nDamageId_ = entry.damageId,
                           .fDamage_Percent_ = entry.damageRatio,
                           .nSeid_ = entry.SEId});
}

// The result refers to a member that the next strike overwrites, so it must be used before then.
const ZantoPacket::SkillTargetInfos& FireChainStrayBulletSkill::_GetTargetInfo(const Ref<Unit>& target)
{
    const Ref<ZANTO::Player> player = target ? target->player() : nullptr;
    const Ref<Unit> car = player ? Ref<Unit>{player->GetCar()} : nullptr;
    std::array<Ref<Unit>, 2> units;
    size_t count = 0;
    switch (targetType) {
    case ZANTO::SKILL_TARGET_TYPE::SELECTED_TARGET: units[count++] = target; break;
    case ZANTO::SKILL_TARGET_TYPE::PLAYER:
        units[count++] = car;
        units[count++] = player ? Ref<Unit>{player->GetMainShooter()} : nullptr;
        break;
    case ZANTO::SKILL_TARGET_TYPE::CAR:
    case ZANTO::SKILL_TARGET_TYPE::SHOOTER: units[count++] = car; break;
    default: break;
    }
    // Counts units, not list entries: a car and a gunner with three effects make 2 here and 6 in
    // the list.
    _targets.unit_count_ = static_cast<int32_t>(count);
    _targets.SkillTarget_list.clear();
    for (size_t i = 0; i < count; ++i)
        _GetSkillTarget(units[i], _targets.SkillTarget_list);
    return _targets;
}
