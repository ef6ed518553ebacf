/*
 * Turns trigger callbacks into resolved shots. A request waits in a queue until the fixed step,
 * where ProcessDamage casts its pellets, adds a report for each to the damage preprocessor and
 * stores the result as a shell in preHitInfos for UpdateFireGun. The frame update drives the
 * trigger and sends the gathered reports. The aim and the target belong to the owner's gun
 * manager, and a hit here can change that target, so each shot may affect the next. The same ray
 * and hit lookup also serve TestFireAim, which tries the aim without firing.
 */
#include "battle/guns/bullet_gun.h"

#include "engine/base/borrowed_list.h"

#include "battle/effects/battle_particle_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/effects/bullets.h"
#include "battle/guns/effects/gun_effects.h"
#include "battle/guns/gun_battle.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/hits/bullet_board.h"
#include "battle/guns/magazine.h"
#include "battle/guns/recoil.h"
#include "battle/guns/trigger/trigger_controllers.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_holders.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/units/health_system.h"
#include "battle/units/hit_box.h"
#include "battle/units/hit_checkers.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "core/debug.h"
#include "core/object_pool.h"
#include "core/plugin_util.h"
#include "data/battle/unit_info.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "platform/native_manager.h"

ENGINE_REGISTER(BulletGun)
ENGINE_REGISTER(ManualZoomGun)
ENGINE_REGISTER(ChargingGun)

namespace {

// A board further than this from the start of the ray is missed, and the shot's board point then
// stays at zero.
constexpr float kBoardCastLength = 100;
constexpr size_t kFireQueueRoom = 16;

/// The pellet's cast against the board's collider alone.
std::optional<engine::RaycastHit> CastOnBoard(const BulletBoard& board, const engine::Ray& ray)
{
    engine::BorrowedList<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(ray, kBoardCastLength, engine::LayerMask::Of(board.GetObject().layer), *hits);
    for (const engine::RaycastHit& hit : hits) {
        // Other objects can share the board's layer, so the hit is matched by object and not by
        // layer alone.
        if (&hit.collider->GetObject() == &board.GetObject())
            return hit;
    }
    return std::nullopt;
}

/// The offset from the unit to the point, in the unit's own axes.
Vec3 LocalOffset(const Unit& unit, Vec3 point)
{
    // For a unit at (5, 0, 0) turned 90 degrees about the y axis, the point (7, 0, 0) is (2, 0, 0)
    // away in world axes and (0, 0, 2) in the unit's own. Scale is not divided out.
    return glm::inverse(unit.GetObject().Rotation()) * (point - unit.GetObject().Position());
}

} // namespace

void BulletGun::RegistTriggerController()
{
    GunBase::RegistTriggerController();
    if (gunTriggerController) {
        // The trigger only reports that a shot is due; the callback queues it for the fixed step.
        gunTriggerController->callbackFn = Callback<FireQueueInfo>{this, &BulletGun::CallbackTrigger_Fire};
        gunTriggerController->OwnerGun = this;
    }
}

void BulletGun::OnStart()
{
    _fireNetInfo.callback = fireNetInfo::FireCallBack{this, &BulletGun::_FireRelayed};
    if (skillHolder && Owner)
        skillHolder->OwnerPlayer = Owner->player();
    GunBase::OnStart();
    _effectSet = SoundEffectSet::PrepareTemplate();
}

void BulletGun::CreateDualGun()
{
    if (gunData.NowGunStat->gunHandType == GunHandFireType::DualFire) {
        gunController->AddDualGun();
        gunController->PrepareAudio();
    }
    // Comes after the second gun is added, since attaching hands both hand sockets to the
    // controller. It also makes this gun the manager's selected one.
    if (OwnerManager && gunInfo)
        OwnerManager->AttachGun(gunInfo->ID);
}

void BulletGun::SetGun(const Ref<SceneObject>& newGun, const Shared<cGunInfo>& newInfo)
{
    GunBase::SetGun(newGun, newInfo);
    // Room for the longest burst that a fixed step meets, made with the gun rather than at its first shot, which may
    // come minutes into a duel when it is the second gun.
    _fireQueue.reserve(kFireQueueRoom);
    gunStat = gunController->GetGunStat();
    // The model's stat holder reads the gun's live stats, as the base's holder does.
    if (gunStat && newInfo)
        gunStat->stat = newInfo->stat;
    // A shot waits in the queue, another is played beside it and a third may be resolved in the same step.
    constexpr size_t kShellsAtOnce = 4;
    if (gunData.NowGunStat) {
        // The lower bound of 1 matters before the cast: a negative count would become an enormous
        // size.
        const auto pellets = size_t(std::max(gunData.NowGunStat->bulletCountAtOnce, 1));
        preHitInfos.Prepare(kShellsAtOnce, pellets);
        // Every pellet played lists itself here too, until a reload or a gun change clears the list: a magazine's
        // worth.
        const auto rounds = size_t(std::max(gunData.NowGunStat->magazineSize, 1));
        // With 8 pellets a shot and 6 rounds, room is made for 48 entries.
        _playedRoom = pellets * rounds;
        bulletHitInfo.shotHitInfos.reserve(_playedRoom);
    }
}

void BulletGun::UpdateFrame(float dt)
{
    if (gunTriggerController)
        gunTriggerController->Update(dt);
    // Reports added during the fixed steps wait in the preprocessor until this call, so several
    // shots can go out together.
    damagePreprocessor.SendDamagePacket(Owner);
}

void BulletGun::UpdateFixedFrame(float)
{
    _PlayFire();
}

void BulletGun::CallbackTrigger_Fire(FireQueueInfo fireInfo)
{
    _fireQueue.push_back(fireInfo);
    Debug::LogFormat("[Fire]", " BulletGun - CallbackTrigger_Fire :{0}", fireInfo.time);
}

void BulletGun::_PlayFire()
{
    // A shot may ask for more, or cancel the rest.
    for (int32_t callNum = 0; _fireQueueHead < _fireQueue.size(); ++callNum) {
        // Copied, and the head moved on, before the request is processed: a handler that queues
        // another shot may reallocate the vector, and a reference into it would dangle. Interrupt
        // empties the queue and resets the head, which ends the loop because the size is read
        // again on each pass.
        const FireQueueInfo request = _fireQueue[_fireQueueHead++];
        ProcessDamage(request, callNum);
    }
    _fireQueue.clear();
    _fireQueueHead = 0;
    // Shells may be left from an earlier step, so this depends on what is stored and not on
    // whether a request was handled just now.
    if (!preHitInfos.Empty())
        UpdateFireGun();
    _fireNetInfo.Update();
}

void BulletGun::Reload_Net()
{
    GunBase::Reload_Net();
    if (Owner)
        GunBattle::SendReload(*Owner);
}

void BulletGun::Trigger()
{
    GunBase::Trigger();
    if (recoil)
        recoil->EnableDetrigger(false);
}

void BulletGun::DeTrigger()
{
    GunBase::DeTrigger();
    if (recoil)
        recoil->EnableDetrigger(true);
}

// Drops requests not yet resolved and shells not yet played. Relayed shots in _fireNetInfo are
// kept; ResetFire does the reverse, clearing those and leaving the request queue.
void BulletGun::Interrupt()
{
    GunBase::Interrupt();
    _fireQueue.clear();
    _fireQueueHead = 0;
    preHitInfos.Clear();
    bulletHitInfo.Clear();
}

void BulletGun::ResetFire()
{
    preHitInfos.Clear();
    bulletHitInfo.Clear();
    if (recoil)
        recoil->InitRecoil();
    _fireNetInfo.Clear();
}

void BulletGun::ResetAllButFirst()
{
    preHitInfos.ClearAllButFirst();
    bulletHitInfo.ClearAllButFirst();
    _fireNetInfo.ClearAllButFirst();
}

bool BulletGun::CanFire() const
{
    // Shells resolved but still held in preHitInfos are not subtracted here; ProcessDamage makes
    // that stricter check.
    return magazine && magazine->GetCurMagazineSize() > 0;
}

bool BulletGun::NeedAutoReload() const
{
    // An empty magazine is not enough: relayed shots still waiting hold the reload back until they
    // are done.
    return Owner && GunBattle::DrivesUnit(*Owner) && magazine && magazine->GetCurMagazineSize() == 0 &&
           _fireNetInfo.IsEmpty();
}

bool BulletGun::IsDoingFireAction() const
{
    // A shot can be in any of three places, as a relayed shot, a queued request or a resolved
    // shell, and the gun is idle only when all three are empty.
    return !_fireNetInfo.IsEmpty() || _fireQueueHead < _fireQueue.size() || !preHitInfos.Empty();
}

Vec3 BulletGun::GetFireStartPosition() const
{
    // For a touch-driven owner the shot starts at the hit checker and not at the muzzle. Without a
    // muzzle, the gun's own position serves.
    if (Owner && Owner->hitChecker && GunBattle::TouchDrives(*Owner))
        return Owner->hitChecker->GetObject().Position();
    const Ref<SceneObject> muzzle = GetNowGunMuzzle();
    return muzzle ? muzzle->Position() : GetObject().Position();
}

engine::Ray BulletGun::GetBulletRay(const Vec3& direction) const
{
    return {GetFireStartPosition(), GetBulletDirection(direction)};
}

engine::Ray BulletGun::CreateBulletRay()
{
    // The local user's shot follows the recoil ray, which needs a main camera. Any other shot
    // leaves the muzzle along the manager's aim, and asking for that aim settles a relayed point
    // still waiting.
    if (Owner && GunBattle::IsLocalUser(*Owner) && recoil && GunBattle::MainGameCamera())
        return recoil->GetRecoilRay();
    const Ref<SceneObject> muzzle = GetNowGunMuzzle();
    const Vec3 aim = OwnerManager ? OwnerManager->AimDirection() : GetObject().Forward();
    return {muzzle ? muzzle->Position() : GetObject().Position(), GetBulletDirection(aim)};
}

// Tries the box that the hit checker named, then the collider's own object, then its direct
// parent. Nothing higher up is searched.
Ref<HitBox> BulletGun::_HitBoxOf(const engine::RaycastHit& hit, const Ref<HitBox>& named)
{
    if (named)
        return named;
    if (!hit.collider)
        return {};
    if (const Ref<HitBox> own = hit.collider->GetComponent<HitBox>())
        return own;
    const Ref<SceneObject> parent = hit.collider->GetObject().Parent();
    return parent ? parent->GetComponent<HitBox>() : nullptr;
}

DefenseTypeEnum BulletGun::_DefenseTypeOf(const Ref<HitBox>& box) const
{
    if (!box || !box->health || !box->health->OwnerUnit())
        return DefenseTypeEnum::DefInitial;
    // Shooters and cars have a defence type for each box, so the part struck matters. For the
    // other kinds listed, the kind of unit alone decides.
    switch (box->health->OwnerUnit()->GetBattleObjectType()) {
    case BATTLE_OBJECT_TYPE::SHOOTER:
    case BATTLE_OBJECT_TYPE::CAR: return box->defenseType;
    case BATTLE_OBJECT_TYPE::DRIVER: return DefenseTypeEnum::DefDriver;
    case BATTLE_OBJECT_TYPE::GOLDTRUCK:
    case BATTLE_OBJECT_TYPE::UNITPROP:
    case BATTLE_OBJECT_TYPE::PROPBOX: return DefenseTypeEnum::DefCarBody;
    default: return DefenseTypeEnum::DefInitial;
    }
}

void BulletGun::ProcessDamage(const FireQueueInfo& fireInfo, int32_t callNum)
{
    if (!OwnerManager || !OwnerManager->aimTarget() || !Owner || !magazine)
        return;
    const cGunStat& stat = *gunData.NowGunStat;
    const bool infinite = stat.infiniteMagazine > 0;
    // Shells waiting in preHitInfos still count in the magazine, so they are taken off first. With
    // 3 rounds and 2 shells waiting, 1 is left and the shot goes on; with 3 waiting, the request
    // is dropped.
    if (!infinite && magazine->GetCurMagazineSize() - static_cast<int32_t>(preHitInfos.Count()) < 1)
        return;
    // Only the first request of a step starts the peek again, so later ones in that step move on
    // to the following bullets.
    if (callNum == 0)
        magazine->ResetPeekIndex();
    std::optional<BattleGunBulletInfo> bullet;
    if (infinite) {
        // An endless magazine keeps giving the current bullet's index with normal damage, so these
        // shots are never reported as critical.
        bullet.emplace(magazine->PeekBullet()->index, BULLET_DAMAGE_TYPE::NORMAL);
    } else if (const BattleGunBulletInfo* next = magazine->PeekNextBullet()) {
        bullet = *next;
    }
    if (!bullet)
        return;

    // Held by value because UpdateTarget may change the manager's target between pellets. Later
    // pellets that miss are still reported against the unit first aimed at.
    const Ref<Unit> target = OwnerManager->aimTarget();
    const Ref<BulletBoard> board = GunBattle::BoardOf(*target);
    const float interval = FireRate();
    const Ref<engine::Camera> camera = GunBattle::MainGameCamera();
    const float aspect = camera ? camera->Aspect() : 16.0f / 9.0f;
    const float fov = camera ? camera->fieldOfView : 45.0f;

    // One base ray serves all the pellets, so they differ only by their spread.
    const engine::Ray baseRay = CreateBulletRay();
    bulletDirection = GetBulletDirection(baseRay.direction);
    Vec3 right = glm::cross(bulletDirection, engine::kUp);
    // A shot straight up or down gives a zero cross product, which normalising would turn into
    // NaN.
    right = glm::dot(right, right) > 0 ? glm::normalize(right) : engine::kRight;
    OwnerManager->attackingTarget = nullptr;

    ShellHitInfo shell = preHitInfos.SpareShell();
    shell.shotTime = fireInfo.time;
    const engine::LayerMask mask = PluginUtil::GetLayerMask(Owner->targetLayerName, "Hitable");
    const int32_t pellets = std::max(stat.bulletCountAtOnce, 1);
    shell.shotHitInfos.reserve(pellets);
    for (int32_t i = 0; i < pellets; ++i) {
        Vec2 boardPoint{};
        engine::Ray ray = baseRay;
        // A single pellet flies along the base ray; the spread radius applies only from two
        // pellets up.
        if (pellets > 1) {
            const Vec2 spread = engine::Random::InsideUnitCircle() * stat.maxSpreadRadius;
            // The spread scales with the camera's view. At a field of view of 45 and an aspect of
            // 16:9, a spread of 8 on either axis turns the ray by 0.5625 degrees.
            const float vertical = fov / aspect * spread.y / 360.0f;
            const float horizontal = fov * spread.x / 640.0f;
            const Quat turn =
                glm::angleAxis(glm::radians(vertical), right) * glm::angleAxis(glm::radians(horizontal), engine::kUp);
            ray.direction = glm::normalize(turn * bulletDirection);
        }
        if (board) {
            // The board is turned to the shooter once, before the first cast, so that all the
            // pellets are measured on the same plane.
            if (i == 0)
                board->LookAt(GunBattle::PlayerObjectOf(*Owner));
            if (const std::optional<engine::RaycastHit> onBoard = CastOnBoard(*board, ray))
                boardPoint = board->ToBoard(onBoard->point);
        }

        engine::RaycastHit hit;
        Ref<HitBox> named;
        const bool struck = Owner->hitChecker && Owner->hitChecker->FindHittedObj(ray, hit, mask, named);
        Ref<HitBox> box;
        if (struck) {
            eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::HIT_ALL, 0);
            box = _HitBoxOf(hit, named);
            if (box)
                Debug::LogFormat("[Error]", "hb : {0}", box->GetObject().name);
            // A box that no health system owns cannot be reported as hit.
            if (box && (!box->health || !box->health->OwnerUnit()))
                box = nullptr;
            if (box)
                UpdateTarget(box->health->OwnerUnit(), hit.point);
        }
        const DefenseTypeEnum defense = _DefenseTypeOf(box);

        ZantoPacket::BulletUnit report;
        // The time comes from the request's index and not from the clock: index 3 at an interval
        // of 0.1 gives 0.3.
        report.shot_time = static_cast<float>(fireInfo.index) * interval;
        // A miss is reported too, against the aimed unit with a zero offset, so there is one
        // report for each pellet.
        const Ref<Unit> reported = box ? box->health->OwnerUnit() : target;
        const BattleObjectIdSet ids = reported->GetIDs();
        report.player_id = ids.player_id;
        report.unit_id = ids.unit_id;
        const Vec3 offset = box ? LocalOffset(*reported, hit.point) : Vec3{};
        report.target_x = offset.x;
        report.target_y = offset.y;
        report.target_z = offset.z;
        report.bullet_checker_x = boardPoint.x;
        report.bullet_checker_y = boardPoint.y;
        // Counts from 1: with a magazine of 30, a full one gives 1 and 25 rounds left give 6. All
        // the pellets of a shot share the number.
        report.bullet_index = gunInfo->stat->magazineSize - magazine->GetCurMagazineSize() + 1;
        report.defense_type = defense;
        report.attack_type = ZantoPacket::AttackTypeEnum::AtkNormal;
        report.fChargingTimeRate = fireInfo.chargingRatio;
        report.bCritical = bullet->bulletDamageType == BULLET_DAMAGE_TYPE::STATUSEFFECT_CRITICAL;
        Debug::LogFormat("[BulletInfo]", "bulletInfo : {0}", bullet->index);
        damagePreprocessor.Add(report);

        shell.AddShotHitInfo(box, hit, ray, defense, target, this, boardPoint);
        shell.index = report.bullet_index;
    }
    eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::FIRE, 0);
    // Counted once a request, outside the pellet loop, however many pellets were cast.
    damagePreprocessor.AddUsedBulletCount(1, stat.usageBulletCountAtOnce);
    // Once stored, the shell counts against the magazine when the next request is checked.
    preHitInfos.AddShellHitInfo(std::move(shell));
}

// Moves the manager's aim to the struck unit, or clears it when aimTarget finds that unit's player
// dead. attackingTarget is set only for the length of the forced status effect update and cleared
// straight after.
void BulletGun::UpdateTarget(const Ref<Unit>& target, Vec3 hitPos)
{
    if (!OwnerManager)
        return;
    OwnerManager->attackingTarget = target;
    OwnerManager->aimTarget(target);
    OwnerManager->lastTargetPoint = hitPos;
    if (Owner && Owner->player() && Owner->player()->SEManager)
        Owner->player()->SEManager->ForceSEUpdate();
    OwnerManager->attackingTarget = nullptr;
}

// Not a mere query: a hit on an owned box goes to UpdateTarget, which moves the aim. On a hit,
// outhitPos is a world position; when only the board is met, its x and y are board coordinates.
void BulletGun::TestFireAim(Ref<Unit>& target, bool& hitted, Ref<SceneObject>& outhitBox, Vec3& outhitPos)
{
    target = OwnerManager ? OwnerManager->aimTarget() : nullptr;
    if (!target || !Owner) {
        hitted = false;
        outhitBox = nullptr;
        outhitPos = {};
        return;
    }
    const engine::Ray ray = CreateBulletRay();
    if (const Ref<BulletBoard> board = GunBattle::BoardOf(*target)) {
        board->LookAt(GunBattle::PlayerObjectOf(*Owner));
        // Fills in the board's point and object first, as the result that stands unless a hit box
        // replaces it below.
        if (const std::optional<engine::RaycastHit> onBoard = CastOnBoard(*board, ray)) {
            const Vec2 point = board->ToBoard(onBoard->point);
            outhitPos.x = point.x;
            outhitPos.y = point.y;
        }
        outhitBox = Ref<SceneObject>{board->GetObject()};
    }
    engine::RaycastHit hit;
    Ref<HitBox> named;
    if (!Owner->hitChecker ||
        !Owner->hitChecker->FindHittedObj(ray, hit, PluginUtil::GetLayerMask(Owner->targetLayerName), named))
        return;
    const Ref<HitBox> box = _HitBoxOf(hit, named);
    // A box without an owning unit counts as a miss, and the board is given as the object.
    if (!box || !box->health || !box->health->OwnerUnit()) {
        hitted = false;
        if (const Ref<BulletBoard> board = GunBattle::BoardOf(*target))
            outhitBox = Ref<SceneObject>{board->GetObject()};
        return;
    }
    // Replaces the unit aimed at with the one struck, so the caller may get back a different unit
    // from the manager's earlier target.
    target = box->health->OwnerUnit();
    hitted = true;
    outhitBox = Ref<SceneObject>{box->GetObject()};
    outhitPos = hit.point;
    UpdateTarget(target, hit.point);
}

void BulletGun::ResetTarget()
{
    if (OwnerManager)
        OwnerManager->attackingTarget = nullptr;
}
