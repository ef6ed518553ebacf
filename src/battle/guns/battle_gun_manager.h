#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_gun.h"

class BattleGunSwapUIController;
class GunBase;
class Unit;

/// The guns of one shooter and where they aim.
// TODO(unbuilt): slots, swapping and the aim target's death listener.
class BattleGunManager : public Component {
public:
    Ref<GunBase> selectedGun() const { return _selectedGun; }
    void SetSelectedGun(const Ref<GunBase>& gun) { _selectedGun = gun; }
    /// The gun to swap to, 0 when there is none.
    uint32_t GetNextGunId() const { return 0; }

    /// Told when a slot change completes.
    OptionalRef<BattleGunSwapUIController> gunSwapUI;
    /// Its guns, in slot order.
    std::vector<Ref<GunBase>> guns;
    OptionalRef<Unit> aimTarget;
    Vec3 aimDirection{0, 0, 1};
    float aimDirctionUpdateTime = 0;
    Vec3 aimTargetPos{};

private:
    OptionalRef<GunBase> _selectedGun;

    ENGINE_COMPONENT(BattleGunManager, Component)
};
