#pragma once

#include "battle/guns/gun_info.h"
#include "battle/units/battle_object.h"

class ShooterBase;

/// The recoil of a gun: how far the aim has been kicked from the centre, in screen units.
// TODO(unbuilt): kicks and the return to the centre.
struct GunRecoil {
    float GetCurAimRadius() const { return glm::length(CurAimPosition); }

    Vec2 CurAimPosition{};
    float CameraFollowingRatio = 1;
};

/// The bullets loaded in a gun.
// TODO(unbuilt): loading and firing bullets.
struct BattleGunMagazine {
    int32_t GetCurMagazineSize() const { return current; }
    int32_t GetMaxMagazineSize() const { return maximum; }
    float GetMagazineRatio() const { return maximum > 0 ? static_cast<float>(current) / maximum : 0; }

    int32_t current = 0;
    int32_t maximum = 0;
};

/// The live numbers of a gun after add-ons and effects.
struct GunData {
    Shared<cGunStat> NowGunStat;
};

/// A battle gun.
// TODO(unbuilt): the state machine, triggers and shots.
class GunBase : public BattleObject {
public:
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::GUN; }
    bool IsEnableZoom() const { return gunData.NowGunStat && gunData.NowGunStat->zoomRatio > 1; }
    GunReloadType ReloadType() const
    {
        return gunData.NowGunStat ? gunData.NowGunStat->reloadType : GunReloadType::Change_Magazine;
    }

    Shared<cGunInfo> gunInfo;
    GunSlot slot = GunSlot::Slot1;
    GunData gunData;
    BattleGunMagazine magazine;
    GunRecoil recoil;
    OptionalRef<ShooterBase> owner;
    /// The muzzle of the hand that fires now, or empty.
    Ref<SceneObject> GetNowGunMuzzle() const { return muzzle; }
    OptionalRef<SceneObject> muzzle;
    /// A crosshair that a status effect puts in place of the gun's own.
    OptionalRef<SceneObject> crosshairOverride;

    ENGINE_COMPONENT(GunBase, BattleObject, muzzle)
};

/// The board of colliders in front of a player, which shots from a muzzle hit when they miss everything else.
// TODO(unbuilt): its colliders and turning with the player.
class BulletBoard : public Component {
public:
    ENGINE_COMPONENT(BulletBoard, Component)
};
