#pragma once

#include "data/battle/gun_info.h"

class BattleGunSwapUIController;
class GunBase;
class ShooterBase;
class Unit;

/// A shooter's guns by slot, the selected one, and the aim that they share: the direction they fire along, the
/// target, and the unit the shot being resolved has hit. Nearly everything reaches a shooter's gun through it.
class BattleGunManager : public Component {
public:
    BattleGunManager();

    Ref<GunBase> selectedGun() const { return selectedGunBase; }
    int32_t GunCount() const { return static_cast<int32_t>(guns.size()); }
    const Ref<Unit>& aimTarget() const { return _lastTarget; }
    /// Ignores a unit whose player has a dead unit; follows the target's death.
    void aimTarget(const Ref<Unit>& unit);
    const Ref<ShooterBase>& GetOwner() const { return Owner; }
    GunSlot GetNowGunSlot() const { return curSlot; }
    GunSlot GetNexGuntSlot() const;

    // Set-up, in the order the shooter calls it.
    void SetOwner(const Ref<ShooterBase>& owner) { Owner = owner; }
    void CreateGuns(const std::vector<Shared<cGunInfo>>& gunInfos, const Ref<ShooterBase>& owner);
    /// None, logged, when the gun cannot be made.
    Ref<GunBase> CreateGun(const Shared<cGunInfo>& info, const Ref<ShooterBase>& owner);
    void AttachGun(uint32_t gunIdx);
    void Init();
    void PrepareGuns();
    void PreLoadPoolData();
    void InitAim();
    void Ready();

    // Selection and swap.
    void SetGunSlot(GunSlot slot);
    void ChangeGuntSlot();
    Ref<GunBase> GetNextGun() const;
    uint32_t GetNextGunId() const;
    GunSlot GetNextSlot(GunSlot slot) const;

    Ref<GunBase> GetGun(int32_t id) const;
    Ref<GunBase> GetGun(GunSlot slot) const;
    Ref<GunBase> GetOtherGun(int32_t id) const;
    /// Its guns in the order they were added.
    std::vector<Ref<GunBase>> Guns() const;

    void Trigger();
    void Detrigger();
    /// A forced release; for death, reset and disabling.
    void End();
    void ThrowGun();
    void BlowUpGun(bool enable);
    void PlaySound(int32_t type);
    void OnEndBattle();

    /// Aims at a point of the target's board, as a peer relays it. A peer sends several a frame and only the last
    /// counts, so the point is kept and the direction worked out once: by `SettleAim`, which the battle client calls
    /// when it has read the frame's messages, or by the first `AimDirection` before that.
    /// Asked for every relayed aim, several a frame; the aim is taken when it settles.
    void SetAimDirection(Vec3 bulletCheckerPos)
    {
        _relayedPoint = bulletCheckerPos;
        _relayed = true;
    }
    /// Works out the direction of a relayed point that is still kept. False when none was.
    bool SettleAim();
    /// Where the gun points, from its muzzle; its length is that of the way to the point aimed at.
    Vec3 AimDirection()
    {
        SettleAim();
        return _aimDirection;
    }
    /// Points the gun that way, over any relayed point still kept.
    void SetAim(Vec3 direction)
    {
        _relayed = false;
        _aimDirection = direction;
    }
    void LockTargetAim(bool lock) { lockTargetAim = lock; }
    void SetGunSwapUI(const Ref<BattleGunSwapUIController>& ui) { gunSwapUI = ui; }

    Ref<ShooterBase> Owner;
    OrderedMap<GunSlot, Ref<GunBase>> guns;
    Ref<GunBase> selectedGunBase;
    Vec3 aimTargetPos{};
    float aimDirctionUpdateTime = 0;
    bool lockTargetAim = false;
    GunSlot curSlot = GunSlot::Slot1;
    Ref<BattleGunSwapUIController> gunSwapUI;
    Ref<Unit> attackingTarget;
    Vec3 lastTargetPoint{};
    Ref<SceneObject> SkillFsm;

private:
    void OnCreate() override;
    void OnFrame() override;
    void _AddGun(GunSlot slot, const Ref<GunBase>& gun);
    void _AttachGun(const Ref<GunBase>& gun);
    void _OnTargetDie(float value);
    void TargetAim();

    Ref<Unit> _lastTarget;
    Vec3 _aimDirection{1, 0, 0};
    /// The last relayed point of the target's board, whose direction is not worked out yet while `_relayed` holds: a
    /// point and a flag, so that each of a frame's aims is written without asking whether one was kept before.
    Vec3 _relayedPoint{};
    bool _relayed = false;

    ENGINE_COMPONENT(BattleGunManager, Component)
};
