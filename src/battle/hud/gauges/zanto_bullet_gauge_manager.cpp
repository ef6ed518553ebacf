/*
 * Builds a row of cells for each gun slot and keeps the cells in step with the magazine. InitGauge
 * has to run first, since the other calls work on the rows it fills. UpdateGauge then redraws a
 * row from the gun, and a reload runs from Reload to either CancelReload or ReloadEnd.
 * _selectedPivot and _selectedGauge carry the chosen slot between calls: _Select sets both, while
 * UpdateGauge moves the row alone.
 */
#include "battle/hud/gauges/zanto_bullet_gauge_manager.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/units/shooters/shooter_base.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tweens.h"

ENGINE_REGISTER(ZantoBulletGaugeManager)

using namespace BulletGaugeReading;

namespace {

constexpr float kPopSeconds = 0.2f;
const Vec3 kMagazinePop{1, 2, 1};
const Vec3 kBulletPop{2, 2, 0};
const Vec3 kCriticalBeat{1.7f, 2.5f, 1};

void PopBack(SceneObject& object, Vec3 from, engine::Ease ease)
{
    // Jumps to the starting scale and eases back to 1. The tween already running on the object is
    // cancelled first, or two of them would set its scale at once. Unscaled time keeps the pop at
    // 0.2 seconds when the battle is slowed.
    object.SetLocalScale(from);
    const Ref<SceneObject> target{object};
    engine::Tweens::Cancel(target);
    engine::Tweens::Scale(target, Vec3{1}, kPopSeconds, {.ease = ease, .unscaled = true});
}

/// A cell and its three looks at a width of their own.
void Narrow(ZantoBulletGauge& cell, float width)
{
    for (const Ref<engine::Sprite>& look : {cell.normalBullet, cell.usedBullet, cell.criticalBullet})
        look->SetWidth(width);
    if (const auto frame = cell.GetComponent<engine::Widget>())
        frame->SetWidth(width);
}

Ref<GunBase> GunInSlot(const ShooterBase& shooter, GunSlot slot)
{
    return shooter.gunManager ? shooter.gunManager->GetGun(slot) : nullptr;
}

} // namespace

void ZantoBulletGaugeManager::OnActivate()
{
    // Reload steps are dropped while the gauge is hidden, so the row is redrawn from the gun in
    // hand when it comes back.
    if (_currentShooter && _currentShooter->gunManager)
        if (const auto gun = _currentShooter->gunManager->selectedGun())
            UpdateGauge(gun);
}

void ZantoBulletGaugeManager::InitGauge(const Ref<ShooterBase>& selectedShooter)
{
    _currentShooter = selectedShooter;
    _gaugeSlot1.clear();
    _gaugeSlot2.clear();
    // Slot 2 is built last and stays selected, even if it holds no gun, until a later call selects
    // another.
    _InitGauge(GunSlot::Slot1);
    _InitGauge(GunSlot::Slot2);
}

bool ZantoBulletGaugeManager::_Select(GunSlot slot)
{
    // The pointer refers to a member vector, so it stays valid when the row is cleared or grows.
    // For any other slot the earlier selection is kept.
    if (slot == GunSlot::Slot1) {
        _selectedPivot = pivotGun1;
        _selectedGauge = &_gaugeSlot1;
    } else if (slot == GunSlot::Slot2) {
        _selectedPivot = pivotGun2;
        _selectedGauge = &_gaugeSlot2;
    } else {
        return false;
    }
    return true;
}

Ref<ZantoBulletGauge> ZantoBulletGaugeManager::_Template(GunCategory category) const
{
    switch (category) {
    case GunCategory::Pistol: return templatePistol;
    case GunCategory::Machine: return templateMachinGun;
    case GunCategory::Shotgun: return templateShotGun;
    case GunCategory::Rifle: return templateRifle;
    default: return nullptr;
    }
}

void ZantoBulletGaugeManager::_InitGauge(GunSlot slot)
{
    if (!_Select(slot) || !_currentShooter)
        return;
    const auto gun = GunInSlot(*_currentShooter, slot);
    if (!gun || !gun->gunInfo)
        return;
    // A category without a template leaves the row empty; the counts beside it still work.
    const auto original = _Template(DefsGun::GetGunCategory(gun->gunInfo->category));
    if (!original)
        return;
    const int32_t count = MagazineSize(*gun);
    const float width = original->normalBullet->Width();
    const float natural = width + static_cast<float>(original->spacing);
    // A magazine too long for the room beside the controls is narrowed, cells and gaps alike, to fill it.
    const bool tooLong = rowWidth > 0 && static_cast<float>(count) * natural > rowWidth;
    // For example, 30 cells of width 10 with spacing 2 need 360 pixels. In a room of 300 the step
    // becomes 10 and each cell 10 * 10 / 12, about 8.3 wide, which leaves gaps of about 1.7.
    const float step = tooLong ? rowWidth / static_cast<float>(count) : natural;
    // Cell 0 is the leftmost: three cells at a step of 12 sit at -36, -24 and -12.
    for (int32_t i = 0; i < count; ++i) {
        const auto cell = engine::Instantiate(original, _selectedPivot);
        SceneObject& object = cell->GetObject();
        object.ResetLocalTransform();
        if (tooLong)
            Narrow(*cell, width * step / natural);
        // The row ends one cell step left of the pivot.
        object.SetLocalPosition({static_cast<float>(i - count) * step, 0, 0});
        object.SetActive(true);
        _selectedGauge->push_back(cell);
    }
}

void ZantoBulletGaugeManager::UpdateGauge(const Ref<GunBase>& selectedGun)
{
    const GunSlot slot = selectedGun->slot;
    pivotGun1->SetActive(slot == GunSlot::Slot1);
    pivotGun2->SetActive(slot == GunSlot::Slot2);
    // The shown row changes, the effects' pivot does not.
    Cells* row = slot == GunSlot::Slot1 ? &_gaugeSlot1 : slot == GunSlot::Slot2 ? &_gaugeSlot2 : nullptr;
    if (row) {
        _selectedGauge = row;
        // With 3 bullets left in a row of 5, cells 0 to 2 are loaded and cells 3 and 4 spent. Each
        // cell gets its kind before the dimming is lifted, so that the look now shown is the one
        // restored.
        const int32_t left = BulletsLeft(*selectedGun);
        for (int32_t i = 0; i < static_cast<int32_t>(row->size()); ++i) {
            const BULLET_TYPE kind = i >= left                           ? BULLET_TYPE::USED
                                     : IsCriticalBullet(*selectedGun, i) ? BULLET_TYPE::POWER_BULLET
                                                                         : BULLET_TYPE::NORMAL;
            (*row)[i]->UpdateGauge(kind);
            (*row)[i]->Reload(false);
        }
    }
    _UpdateCounts(*selectedGun);
}

void ZantoBulletGaugeManager::_UpdateCounts(const GunBase& gun)
{
    curBulletCnt->SetText(std::to_string(BulletsLeft(gun)));
    maxBulletCnt->SetText("/" + std::to_string(MagazineSize(gun)));
}

void ZantoBulletGaugeManager::Reload(const Ref<GunBase>& currentGun)
{
    if (!IsActive() || !currentGun)
        return;
    const Cells& row = Row(currentGun->slot);
    if (currentGun->ReloadType() == GunReloadType::Change_Magazine) {
        // A reload started again replaces the running refill; two routines would otherwise draw on
        // the same cells.
        _routine_reload.Stop();
        _routine_reload = StartRoutine(_ReloadRoutine(currentGun));
        return;
    }
    // Bullet by bullet, just the cells above the loaded ones are marked spent and dimmed. The
    // clamp matters because a negative count cast to size_t would become huge and skip the whole
    // row.
    for (size_t i = static_cast<size_t>(std::max(0, BulletsLeft(*currentGun))); i < row.size(); ++i) {
        row[i]->UpdateGauge(BULLET_TYPE::USED);
        row[i]->Reload(true);
    }
}

Routine ZantoBulletGaugeManager::_ReloadRoutine(Ref<GunBase> gun)
{
    // The routine works on its own copy of the row, because it pauses between frames and InitGauge
    // may clear the member meanwhile.
    const Cells row = Row(gun->slot);
    for (const auto& cell : row) {
        cell->UpdateGauge(BULLET_TYPE::USED);
        cell->Reload(true);
    }
    if (row.empty())
        co_return;
    // Without gun stats the duration is 0 and the loop does not run; the row stays spent and
    // dimmed until it is next redrawn.
    const float duration = gun->gunData.NowGunStat ? gun->gunData.NowGunStat->ReloadTimeSecond() : 0;
    const float perBullet = duration / static_cast<float>(row.size());
    const float start = Time::RealNow();
    float elapsed = 0;
    // Real time: a slowed battle does not slow the refill.
    while (Time::RealNow() < start + duration) {
        // A reload of 2 seconds over 8 cells gives 0.25 per bullet, so after 1 second cells 0 to 4
        // are filled. The first cell fills at once, and the cap keeps the index inside the row
        // when a frame runs late.
        const int32_t last = std::min(engine::ToInt<int32_t>(perBullet > 0 ? elapsed / perBullet : 0),
                                      static_cast<int32_t>(row.size()) - 1);
        for (int32_t i = 0; i <= last; ++i) {
            // Refilled cells all look normal and stay dimmed. Critical bullets appear when
            // ReloadEnd redraws the row from the magazine.
            row[i]->UpdateGauge(BULLET_TYPE::NORMAL);
            row[i]->Reload(true);
        }
        elapsed = Time::RealNow() - start;
        co_await engine::NextFrame{};
    }
}

void ZantoBulletGaugeManager::CancelReload(const Ref<GunBase>& currentGun)
{
    if (!IsActive() || !currentGun || !_Select(currentGun->slot))
        return;
    if (currentGun->ReloadType() == GunReloadType::Change_Magazine) {
        // Cancelling resets the scale and stops the refill; the looks and the dimming wait for the
        // next UpdateGauge.
        _selectedPivot->SetLocalScale(Vec3{1});
        _routine_reload.Stop();
        return;
    }
    for (const auto& cell : *_selectedGauge)
        cell->GetObject().SetLocalScale(Vec3{1});
}

void ZantoBulletGaugeManager::ReloadEnd(const Ref<GunBase>& currentGun)
{
    if (!IsActive() || !currentGun)
        return;
    const bool selected = _Select(currentGun->slot);
    if (currentGun->ReloadType() == GunReloadType::Change_Magazine) {
        if (selected)
            PopBack(*_selectedPivot, kMagazinePop, engine::Ease::easeOutBack);
        // The refill has to stop before the redraw, or its next frame would paint normal, dimmed
        // cells over the final state.
        _routine_reload.Stop();
        UpdateGauge(currentGun);
    } else if (selected) {
        // Expects the magazine to count the new bullet already: with 4 bullets now loaded, cell 3
        // is the one that pops. The range check covers an empty magazine and a row with fewer
        // cells than bullets.
        const int32_t loaded = BulletsLeft(*currentGun) - 1;
        if (loaded >= 0 && loaded < static_cast<int32_t>(_selectedGauge->size())) {
            const Ref<ZantoBulletGauge>& cell = (*_selectedGauge)[loaded];
            cell->UpdateGauge(IsCriticalBullet(*currentGun, loaded) ? BULLET_TYPE::POWER_BULLET : BULLET_TYPE::NORMAL);
            PopBack(cell->GetObject(), kBulletPop, engine::Ease::easeOutElastic);
            cell->Reload(false);
        }
    }
    _UpdateCounts(*currentGun);
    PopBack(curBulletCnt->GetObject(), kBulletPop, engine::Ease::easeOutElastic);
}

void ZantoBulletGaugeManager::PlayBeatAnimation()
{
    if (!_selectedGauge)
        return;
    for (const auto& cell : *_selectedGauge) {
        // Spent cells do not move. Normal ones are tweened from 1 to 1, which ends a pop still
        // running on them and puts them back to full size.
        if (cell->bulletType == BULLET_TYPE::POWER_BULLET || cell->bulletType == BULLET_TYPE::STATUS_EFFECT)
            PopBack(cell->GetObject(), kCriticalBeat, engine::Ease::easeOutQuart);
        else if (cell->bulletType == BULLET_TYPE::NORMAL)
            PopBack(cell->GetObject(), Vec3{1}, engine::Ease::easeOutQuart);
    }
}
