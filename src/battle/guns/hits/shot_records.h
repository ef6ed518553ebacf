#pragma once

#include "battle/guns/effects/bullet_fire_data.h"
#include "engine/physics/physics.h"
#include "net/protocol/battle_records.h"

#include <vector>

class BulletGun;
class HitBox;
class Unit;
namespace ZANTO {
class Player;
}

/// One pellet of a resolved shot: what it hit and how it will be shown.
struct ShotHitInfo {
    ShotHitInfo(const Ref<HitBox>& hb, const engine::RaycastHit& rc, const engine::Ray& r, DefenseTypeEnum d);
    ShotHitInfo(const Ref<HitBox>& hb, const engine::RaycastHit& rc, const engine::Ray& r, DefenseTypeEnum d,
                const Ref<Unit>& player, const Ref<BulletGun>& gun, Vec2 bulletBoardHitPosition);

    /// Aims again from where the gun is now through the pellet's point on the target's board.
    void UpdateRay();

    Ref<HitBox> hitBox;
    engine::RaycastHit hitInfo;
    engine::Ray bulletRay;
    DefenseTypeEnum defenceType = DefenseTypeEnum::DefInitial;
    Vec3 hitPos{};
    /// The unit aimed at; its player's board locates the pellet.
    Ref<Unit> hitPlayer;
    Ref<BulletGun> fireGun;
    Vec2 bulletBoardHitPos{};
    BulletFireData bulletFireData;
};

/// One shot, waiting for its due time, or played.
struct ShellHitInfo {
    void AddShotHitInfo(ShotHitInfo shot) { shotHitInfos.push_back(std::move(shot)); }
    void AddShotHitInfo(const Ref<HitBox>& hb, const engine::RaycastHit& rc, const engine::Ray& r, DefenseTypeEnum d)
    {
        shotHitInfos.emplace_back(hb, rc, r, d);
    }
    void AddShotHitInfo(const Ref<HitBox>& hb, const engine::RaycastHit& rc, const engine::Ray& r, DefenseTypeEnum d,
                        const Ref<Unit>& player, const Ref<BulletGun>& gun, Vec2 bulletBoardHitPosition)
    {
        shotHitInfos.emplace_back(hb, rc, r, d, player, gun, bulletBoardHitPosition);
    }
    std::optional<ShotHitInfo> DeQueueHitInfo();
    const ShotHitInfo* PeekHitInfo() const { return shotHitInfos.empty() ? nullptr : &shotHitInfos.front(); }
    void Clear() { shotHitInfos.clear(); }
    void ClearAllButFirst();

    bool isDone = false;
    float shotTime = 0;
    int32_t index = 0;
    /// Oldest first. A shot holds a handful, so taking the first keeps the room, where a deque's blocks would come and
    /// go with every shot, and moving a shot makes none.
    std::vector<ShotHitInfo> shotHitInfos;
};

/// The resolved shots of one gun, oldest first.
struct GunPreHitInfo {
    /// A gun has a handful of shots waiting at once; the lists start with room for them.
    static constexpr size_t kUsualShells = 8;

    GunPreHitInfo()
    {
        shellHitlInfos.reserve(kUsualShells);
        _spare.reserve(kUsualShells);
    }
    void AddShellHitInfo(ShellHitInfo shell) { shellHitlInfos.push_back(std::move(shell)); }
    ShellHitInfo* PeekShellHitInfo() { return shellHitlInfos.empty() ? nullptr : &shellHitlInfos.front(); }
    std::optional<ShellHitInfo> DeQueueShellHitInfo();
    void Clear();
    void ClearAllButFirst();
    bool Empty() const { return shellHitlInfos.empty(); }
    size_t Count() const { return shellHitlInfos.size(); }

    /// Readies room for as many shots of as many pellets, so that a gun's first bursts allocate nothing either.
    void Prepare(size_t shells, size_t pellets);
    /// An empty shell with the room of one given back, so that a gun that keeps firing allocates nothing for its shots.
    ShellHitInfo SpareShell();
    /// Keeps a played shell's room for a later shot.
    void GiveBack(ShellHitInfo&& shell);

    /// Oldest first, for the same reason.
    std::vector<ShellHitInfo> shellHitlInfos;

private:
    std::vector<ShellHitInfo> _spare;
};

/// Collects a gun's hit reports and sends them once a frame during the duel, as one shot message.
class DamagePreprocessor {
public:
    static constexpr size_t kCapacity = ZantoPacket::BulletInfo::kUsualUnits;

    DamagePreprocessor()
    {
        sendShootInfos.reserve(kCapacity);
        _message.unit_list.reserve(kCapacity);
    }

    void Add(const ZantoPacket::BulletUnit& data);
    void AddUsedBulletCount(int32_t count, int32_t spendCount);
    void SetUsedBulletCount(int32_t count, int32_t spendCount);
    void Reset() { sendShootInfos.clear(); }
    void SendDamagePacket(const Ref<Unit>& unit);
    const std::vector<ZantoPacket::BulletUnit>& Pending() const { return sendShootInfos; }

    int32_t bulletCount = 0;
    int32_t bulletSpendCount = 0;
    float LastPreprocessShotTime = 0;

private:
    std::vector<ZantoPacket::BulletUnit> sendShootInfos;
    /// Kept between sends, so that a steady stream of reports allocates nothing.
    ZantoPacket::BulletInfo _message;
};

/// One shot of another player, waiting for its play time.
struct fireNetComponent {
    float playTime = 0;
    float bulletCheckerX = 0;
    float bulletCheckerY = 0;
    int32_t shootCountInSameTime = 0;
    Ref<HitBox> realHitBox;
    float pinpointDamageRatio = 1;
};

/// Other players' shots in the order they came; a later one waits behind an earlier one that is not yet due.
struct fireNetInfo {
    using FireCallBack = Callback<float, float, int32_t, Ref<HitBox>, float>;

    /// `playTime` is seconds from now.
    void Add(float playTime, float bulletCheckerX, float bulletCheckerY, int32_t shootCountInSameTime,
             const Ref<HitBox>& realHitBox, float pinpointDamageRatio);
    /// The same with the time that `now` reads, for a relayed shot's pellet: they come together, with no hit box of
    /// their own and their whole damage, and are queued in line at one reading of the clock.
    [[gnu::always_inline]] void AddRelayed(float now, const ZantoPacket::BulletUnit& hit, int32_t shootCountInSameTime)
    {
        // Made with its fields at once, read from the hit where it is made, rather than made empty and then written.
        fireInfo.emplace_back(now + hit.shot_time, hit.bullet_checker_x, hit.bullet_checker_y, shootCountInSameTime);
    }
    void Update();
    bool IsEmpty() const { return _due == fireInfo.size(); }
    void Clear()
    {
        fireInfo.clear();
        _due = 0;
    }
    void ClearAllButFirst();

    /// Oldest first, kept as the shots' queues are: those before `_due` have been played and wait to be dropped.
    std::vector<fireNetComponent> fireInfo;
    FireCallBack callback;

private:
    /// The first shot not yet played. A gunner who keeps firing keeps the queue from ever running dry, and every
    /// pellet is played on its own, so a shot played moves none of those behind it: the played ones are dropped
    /// together once they are as many as those that wait.
    size_t _due = 0;
};

/// The trigger volume in front of the camera that tells the shotgun's crosshair whether an enemy lies in its cone. It
/// counts the colliders of `countedLayers` alone: its layer meets no other, so the player's own car and the scenery
/// never lock it on.
class ShotGunAimCollider : public Component {
public:
    void ResetCollider(Vec3 scale, Callback<bool> callback);
    void EnableCollider(bool enable) { SetActive(enable); }

    engine::LayerMask countedLayers = engine::LayerMask::Of("Enemy");
    int32_t collideCount = 0;

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void _Count();

    Callback<bool> _onCollide;
    /// What is inside, so that a leaving is counted only for one that came in since the last reset, and one destroyed
    /// inside, of which no leaving is heard, still leaves.
    std::vector<Ref<engine::Collider>> _inside;

    ENGINE_COMPONENT(ShotGunAimCollider, Component, countedLayers)
};
