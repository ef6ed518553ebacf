#pragma once

#include "battle/hud/gauges/zanto_bullet_gauge.h"
#include "data/master/defs/defs_gun.h"

class ShooterBase;

/// The magazine gauge of the fire panel: a row of cells for each of the shooter's two gun slots, showing the row of
/// the gun in hand, with the bullets left and the size beside it. A whole-magazine reload refills the row cell by cell
/// over the reload time; a bullet-by-bullet one pops in a cell per bullet.
class ZantoBulletGaugeManager : public Component {
public:
    /// Builds both rows; cells of an earlier build are left where they are.
    void InitGauge(const Ref<ShooterBase>& selectedShooter);
    void UpdateGauge(const Ref<GunBase>& selectedGun);
    // The reload steps; each is ignored while the gauge is hidden.
    void Reload(const Ref<GunBase>& currentGun);
    void CancelReload(const Ref<GunBase>& currentGun);
    void ReloadEnd(const Ref<GunBase>& currentGun);
    /// Critical bullets jump, to show that a skill has changed them.
    void PlayBeatAnimation();
    void MagazineOn() { SetActive(true); }
    void MagazineOff() { SetActive(false); }
    /// The pivot of the row built or reloaded last; skills put their bullet effects under it.
    Ref<SceneObject> GetGaugeTransform() const { return _selectedPivot; }

    const std::vector<Ref<ZantoBulletGauge>>& Row(GunSlot slot) const
    {
        return slot == GunSlot::Slot2 ? _gaugeSlot2 : _gaugeSlot1;
    }

    OptionalRef<ZantoBulletGauge> templateMachinGun;
    OptionalRef<ZantoBulletGauge> templateShotGun;
    OptionalRef<ZantoBulletGauge> templatePistol;
    OptionalRef<ZantoBulletGauge> templateRifle;
    Ref<engine::Label> curBulletCnt;
    Ref<engine::Label> maxBulletCnt;
    OptionalRef<engine::Label> reloadLabel;
    Ref<SceneObject> pivotGun1;
    Ref<SceneObject> pivotGun2;
    /// The room that a row has beside the controls, in pixels; 0 for as much as it needs.
    float rowWidth = 0;

private:
    using Cells = std::vector<Ref<ZantoBulletGauge>>;

    void OnActivate() override;
    void _InitGauge(GunSlot slot);
    /// Selects the slot's pivot and row; false for a slot without one.
    bool _Select(GunSlot slot);
    void _UpdateCounts(const GunBase& gun);
    Ref<ZantoBulletGauge> _Template(GunCategory category) const;
    Routine _ReloadRoutine(Ref<GunBase> gun);

    OptionalRef<SceneObject> _selectedPivot;
    Cells _gaugeSlot1;
    Cells _gaugeSlot2;
    Cells* _selectedGauge = nullptr;
    OptionalRef<ShooterBase> _currentShooter;
    RoutineHandle _routine_reload;

    ENGINE_COMPONENT(ZantoBulletGaugeManager, Component, templateMachinGun, templateShotGun, templatePistol,
                     templateRifle, curBulletCnt, maxBulletCnt, reloadLabel, pivotGun1, pivotGun2, rowWidth)
};
