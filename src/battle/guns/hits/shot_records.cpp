/*
 * Holds shots between their being resolved, reported and shown. Resolved pellets sit in shells and
 * shells in a gun's queue, whose emptied shells are kept as spares so their memory is used again.
 * Hit reports gather separately until they are sent as one message, and other players' shots wait
 * in a timed queue that hands them to a callback. The aim collider stands apart and reports
 * whether anything counted is inside it.
 */
#include "battle/guns/hits/shot_records.h"

#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_battle.h"
#include "battle/units/unit.h"
#include "core/debug.h"
#include "core/radio_station.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(ShotGunAimCollider)

ShotHitInfo::ShotHitInfo(const Ref<HitBox>& hb, const engine::RaycastHit& rc, const engine::Ray& r, DefenseTypeEnum d)
    : hitBox{hb}, hitInfo{rc}, bulletRay{r}, defenceType{d}
{
}

ShotHitInfo::ShotHitInfo(const Ref<HitBox>& hb, const engine::RaycastHit& rc, const engine::Ray& r, DefenseTypeEnum d,
                         const Ref<Unit>& player, const Ref<BulletGun>& gun, Vec2 bulletBoardHitPosition)
    : hitBox{hb},
      hitInfo{rc},
      bulletRay{r},
      defenceType{d},
      hitPlayer{player},
      fireGun{gun},
      bulletBoardHitPos{bulletBoardHitPosition}
{
}

// The stored board point stays fixed while gun and target move, so the ray is worked out afresh
// from both. Without a unit, gun or board, or with the muzzle exactly on the point, the former ray
// is kept.
void ShotHitInfo::UpdateRay()
{
    if (!hitPlayer || !fireGun)
        return;
    const Ref<BulletBoard> board = GunBattle::BoardOf(*hitPlayer);
    if (!board)
        return;
    const Vec3 start = fireGun->GetFireStartPosition();
    const Vec3 toward = board->ToWorld(bulletBoardHitPos) - start;
    if (glm::dot(toward, toward) > 0)
        bulletRay = {start, glm::normalize(toward)};
}

std::optional<ShotHitInfo> ShellHitInfo::DeQueueHitInfo()
{
    if (shotHitInfos.empty())
        return std::nullopt;
    ShotHitInfo first = std::move(shotHitInfos.front());
    shotHitInfos.erase(shotHitInfos.begin());
    return first;
}

void ShellHitInfo::ClearAllButFirst()
{
    // ShotHitInfo has no default constructor, so resize needs a fill value even though it only
    // shrinks here.
    if (shotHitInfos.size() > 1)
        shotHitInfos.resize(1, shotHitInfos.front());
}

std::optional<ShellHitInfo> GunPreHitInfo::DeQueueShellHitInfo()
{
    if (shellHitlInfos.empty())
        return std::nullopt;
    ShellHitInfo first = std::move(shellHitlInfos.front());
    shellHitlInfos.erase(shellHitlInfos.begin());
    return first;
}

void GunPreHitInfo::Clear()
{
    for (ShellHitInfo& shell : shellHitlInfos)
        GiveBack(std::move(shell));
    shellHitlInfos.clear();
}

void GunPreHitInfo::ClearAllButFirst()
{
    // Taken from the back, so the oldest shell is the one left and nothing has to be moved down.
    while (shellHitlInfos.size() > 1) {
        GiveBack(std::move(shellHitlInfos.back()));
        shellHitlInfos.pop_back();
    }
}

void GunPreHitInfo::Prepare(size_t shells, size_t pellets)
{
    // Tops up the spares to the count asked for; shells already there keep the room they have.
    while (_spare.size() < shells) {
        _spare.emplace_back();
        _spare.back().shotHitInfos.reserve(pellets);
    }
}

ShellHitInfo GunPreHitInfo::SpareShell()
{
    if (_spare.empty())
        return {};
    ShellHitInfo shell = std::move(_spare.back());
    _spare.pop_back();
    return shell;
}

void GunPreHitInfo::GiveBack(ShellHitInfo&& shell)
{
    // More than a handful would only hold memory.
    if (_spare.size() >= kUsualShells)
        return;
    // Clearing keeps the vector's capacity, which is the point of storing the shell. The other
    // fields go back to their defaults so that SpareShell hands out one that looks new.
    shell.shotHitInfos.clear();
    shell.isDone = false;
    shell.shotTime = 0;
    shell.index = 0;
    _spare.push_back(std::move(shell));
}

void DamagePreprocessor::Add(const ZantoPacket::BulletUnit& data)
{
    sendShootInfos.push_back(data);
    LastPreprocessShotTime = data.shot_time;
}

void DamagePreprocessor::AddUsedBulletCount(int32_t count, int32_t spendCount)
{
    bulletCount += count;
    bulletSpendCount += spendCount;
}

void DamagePreprocessor::SetUsedBulletCount(int32_t count, int32_t spendCount)
{
    bulletCount = count;
    bulletSpendCount = spendCount;
}

void DamagePreprocessor::SendDamagePacket(const Ref<Unit>& unit)
{
    // On an early return the reports and both counters stay, and go out with a later send. Bullets
    // counted without any report likewise wait for the next one.
    if (!GunBattle::InDuel() || sendShootInfos.empty() || !unit)
        return;
    _message.spend_count = bulletSpendCount;
    _message.unit_count = bulletCount;
    _message.unit_list.assign(sendShootInfos.begin(), sendShootInfos.end());
    // Both are emptied before the send, so each report and count goes out once; the log line
    // therefore reads the count from the message.
    sendShootInfos.clear();
    SetUsedBulletCount(0, 0);
    GunBattle::SendShoot(*unit, _message);
    Debug::LogFormat("[HPSync]", " send count : {0}", _message.unit_count);
}

void fireNetInfo::Add(float playTime, float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime,
                      const Ref<HitBox>& realHitBox, float pinpointDamageRatio)
{
    // Stored as a point on the clock, so Update can compare it directly.
    fireInfo.push_back({Time::Now() + playTime, bulletCheckerX, bulletCheckerY, shootCountInSameTime, realHitBox,
                        pinpointDamageRatio});
}

void fireNetInfo::Update()
{
    while (!IsEmpty() && fireInfo[_due].playTime <= Time::Now()) {
        // A copy, taken off the queue first: what the shot sets off may add to the queue or empty it.
        const fireNetComponent due = std::move(fireInfo[_due]);
        // Counted as played before the callback runs, so a callback that clears the queue sets the
        // index back to 0 and the loop's test still holds.
        ++_due;
        if (callback)
            callback(due.bulletCheckerX, due.bulletCheckerY, due.shootCountInSameTime, due.realHitBox,
                     due.pinpointDamageRatio);
    }
    if (IsEmpty()) {
        Clear();
    } else if (2 * _due >= fireInfo.size()) {
        // Dropping waits until at least half the list is played: with 5 entries and 3 played, 2 *
        // 3 >= 5, so three go and two move down. The index must return to 0 with them.
        fireInfo.erase(fireInfo.begin(), fireInfo.begin() + std::ptrdiff_t(_due));
        _due = 0;
    }
}

void fireNetInfo::ClearAllButFirst()
{
    // Played entries before the index stay, so the one kept is the first still waiting.
    while (fireInfo.size() > _due + 1)
        fireInfo.pop_back();
}

void ShotGunAimCollider::OnCreate()
{
    engine::Physics::CollideOnlyWith(GetObject().layer, countedLayers);
}

void ShotGunAimCollider::ResetCollider(Vec3 scale, Callback<bool> callback)
{
    GetObject().SetLocalScale(scale);
    _onCollide = std::move(callback);
    // Forgets what was inside, so a later exit of one of those colliders is ignored. The new
    // callback is first called at the next change.
    _inside.clear();
    collideCount = 0;
}

void ShotGunAimCollider::OnTriggerEnter(engine::Collider& other)
{
    if (std::ranges::find(_inside, Ref<engine::Collider>{other}) != _inside.end())
        return;
    _inside.emplace_back(other);
    _Count();
}

void ShotGunAimCollider::OnTriggerExit(engine::Collider& other)
{
    const auto found = std::ranges::find(_inside, Ref<engine::Collider>{other});
    if (found == _inside.end())
        return;
    _inside.erase(found);
    _Count();
}

void ShotGunAimCollider::OnFixedStep()
{
    // A destroyed collider's reference reads as empty; it is removed here and the count reported
    // again.
    if (std::erase_if(_inside, [](const Ref<engine::Collider>& collider) { return !collider; }) > 0)
        _Count();
}

void ShotGunAimCollider::_Count()
{
    collideCount = static_cast<int32_t>(_inside.size());
    // Called at every change of the count, not only when the answer flips: with two inside, one
    // leaving reports true again, the second false.
    if (_onCollide)
        _onCollide(collideCount >= 1);
}
