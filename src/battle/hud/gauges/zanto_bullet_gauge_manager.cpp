#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"

ENGINE_REGISTER(ZantoBulletGaugeManager)

// TODO(unbuilt): the cells of each slot, their refill and the beat.
void ZantoBulletGaugeManager::InitGauge(const Ref<ShooterBase>& /*shooter*/) {}
void ZantoBulletGaugeManager::UpdateGauge(const Ref<GunBase>& /*gun*/) {}
void ZantoBulletGaugeManager::Reload(const Ref<GunBase>& /*gun*/) {}
void ZantoBulletGaugeManager::ReloadEnd(const Ref<GunBase>& /*gun*/) {}
void ZantoBulletGaugeManager::CancelReload(const Ref<GunBase>& /*gun*/) {}
void ZantoBulletGaugeManager::MagazineOn()
{
    SetActive(true);
}
void ZantoBulletGaugeManager::MagazineOff()
{
    SetActive(false);
}
void ZantoBulletGaugeManager::PlayBeatAnimation() {}
