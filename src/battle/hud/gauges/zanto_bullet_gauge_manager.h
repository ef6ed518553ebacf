#pragma once

#include "core/prelude.h"

class GunBase;
class ShooterBase;

/// The magazine gauge of the fire panel: a cell for every bullet of the gun in hand, refilled during reloads.
class ZantoBulletGaugeManager : public Component {
public:
    void InitGauge(const Ref<ShooterBase>& shooter);
    void UpdateGauge(const Ref<GunBase>& gun);
    void Reload(const Ref<GunBase>& gun);
    void ReloadEnd(const Ref<GunBase>& gun);
    void CancelReload(const Ref<GunBase>& gun);
    void MagazineOn();
    void MagazineOff();
    void PlayBeatAnimation();
    Ref<SceneObject> GetGaugeTransform() { return Ref<SceneObject>{GetObject()}; }

    ENGINE_COMPONENT(ZantoBulletGaugeManager, Component)
};
