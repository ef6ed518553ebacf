/*
 * Shows a shooter's two guns as a front and a back slot and animates their exchange. SetShooter
 * records the places and sprites of the slots, loads the icons and names the first gun; it has to
 * come before a swap, which moves the slots between those recorded places. ChangeStart begins the
 * motion and the fade and exchanges the two roles at once, and ChangeEnd then sets draw depths and
 * the gun's name by the new roles.
 */
#include "battle/hud/panels/battle_gun_swap_ui_controller.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/guns.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tweens.h"

ENGINE_REGISTER(BattleGunSwapUIController)

namespace {

constexpr float kBackScale = 0.8f;
/// Draw depths of the sprites of the slot at the back, and of the one in front.
constexpr int kBackDepth = -10;
constexpr int kFrontDepth = 0;
// Unscaled like the fade, which counts real time, so both run on the same clock. The ease goes
// slightly past its goal and settles back.
const engine::TweenOptions kSwapMotion{.ease = engine::Ease::easeOutBack, .unscaled = true};

Ref<GunBase> GunInSlot(const Ref<ShooterBase>& shooter, GunSlot slot)
{
    // A missing shooter, gun manager or gun all end in null, which MasterOf accepts.
    if (!shooter || !shooter->gunManager)
        return nullptr;
    for (const auto& gun : shooter->gunManager->Guns())
        if (gun && gun->slot == slot)
            return gun;
    return nullptr;
}

/// The row of a gun by the row id that its battle record keeps: one of the player's guns, else one that the computer
/// lends. The lookup by gun id would answer every row id with the table's first gun.
Shared<MasterData::MasterGunInfo> MasterOf(const Ref<GunBase>& gun)
{
    if (!gun || !gun->gunInfo)
        return nullptr;
    const MasterTable& tables = *MasterTable::Instance();
    const uint32_t row = gun->gunInfo->ID;
    if (auto own = tables.master_gun_client.First(&MasterData::MasterGunInfo::ID, row))
        return own;
    return tables.master_gun_npc_client.First(&MasterData::MasterGunInfo::ID, row);
}

} // namespace

void BattleGunSwapUIController::SetShooter(const Ref<ShooterBase>& shooter)
{
    _owner = shooter;
    if (shooter && shooter->gunManager)
        shooter->gunManager->SetGunSwapUI(this);
    _InitSlot();
    _SetGunIcons();
    _UpdateSlot(GunSlot::Slot1);
}

void BattleGunSwapUIController::OnActivate()
{
    if (_frontSlot)
        _frontSlot->SetAlpha(1);
    if (_backSlot)
        _backSlot->SetAlpha(backSlotAlpha);
}

void BattleGunSwapUIController::_InitSlot()
{
    // The live positions become the two ends of each swap, so slot1 must stand in front and slot2
    // at the back when this runs.
    _front = slot1->GetObject().LocalPosition();
    _back = slot2->GetObject().LocalPosition();
    _frontSlot = slot1;
    _backSlot = slot2;
    _frontSprites = slot1->GetObject().GetComponentsInChildren<engine::Sprite>(true);
    _backSprites = slot2->GetObject().GetComponentsInChildren<engine::Sprite>(true);
    _SetDepths(_backSprites, kBackDepth);
}

void BattleGunSwapUIController::_SetDepths(const std::vector<Ref<engine::Sprite>>& sprites, int first)
{
    // Each sprite gets the next depth in list order: three sprites from -10 take -10, -9 and -8.
    // An eleventh would reach 0, where the front slot's depths begin.
    int depth = first;
    for (const auto& sprite : sprites)
        sprite->SetDepth(depth++);
}

void BattleGunSwapUIController::_SetGunIcons()
{
    const std::pair<GunSlot, Ref<engine::Picture>> slots[] = {{GunSlot::Slot1, gun1}, {GunSlot::Slot2, gun2}};
    for (const auto& [slot, picture] : slots) {
        const auto master = MasterOf(GunInSlot(_owner, slot));
        // A slot without a gun, a row or an icon name keeps the picture it has.
        if (!master || master->Icon.empty())
            continue;
        picture->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
            master->Icon_AssetBundleName, master->Icon, LoadedAssetType::InGameAsset));
    }
}

void BattleGunSwapUIController::_UpdateSlot(GunSlot frontSlot)
{
    if (const auto master = MasterOf(GunInSlot(_owner, frontSlot)))
        gunName->SetText(master->GetLocalName());
}

void BattleGunSwapUIController::ChangeStart()
{
    if (_frontSlot) {
        const Ref<SceneObject> front{_frontSlot->GetObject()};
        // Dropping the motion still under way keeps a quick second swap from leaving two tweens
        // that pull the slot to opposite ends.
        engine::Tweens::Cancel(front);
        // Despite its name, swappingSpeed is a duration: a larger value makes a slower swap.
        engine::Tweens::MoveLocal(front, _back, swappingSpeed, kSwapMotion);
        engine::Tweens::Scale(front, Vec3{kBackScale}, swappingSpeed, kSwapMotion);
    }
    if (_backSlot) {
        const Ref<SceneObject> back{_backSlot->GetObject()};
        engine::Tweens::Cancel(back);
        engine::Tweens::MoveLocal(back, _front, swappingSpeed, kSwapMotion);
        engine::Tweens::Scale(back, Vec3{1}, swappingSpeed, kSwapMotion);
    }
    // A hidden panel fades nothing: showing it again sets each slot's alpha for the gun then in hand.
    if (_frontSlot && _backSlot && IsActive()) {
        _changeSlotAlpha.Stop();
        _changeSlotAlpha = StartRoutine(_ChangeSlotAlpha(_frontSlot, _backSlot, swappingSpeed));
    }
    // The roles change only after the tweens and the fade have taken the old ones, yet before the
    // motion ends. If the panel is shown again halfway, OnActivate therefore gives full alpha to
    // the arriving slot.
    std::swap(_frontSlot, _backSlot);
    std::swap(_frontSprites, _backSprites);
}

Routine BattleGunSwapUIController::_ChangeSlotAlpha(Ref<engine::Sprite> leaving, Ref<engine::Sprite> arriving,
                                                    float duration)
{
    // The leaving slot fades to the back's alpha, the arriving one comes up to full, both over the swap.
    const float leavingFrom = leaving->Alpha();
    // Starting from the present alpha, a fade that replaces an unfinished one goes on without a
    // jump.
    const float arrivingFrom = arriving->Alpha();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::RealDelta();
        // With a duration of 1 and a back alpha of 0.2, t is 0.5 after half a second: a slot
        // leaving from 1 and one arriving from 0.2 both stand at 0.6. The cap keeps a long last
        // frame from overshooting.
        const float t = duration > 0 ? std::min(1.f, elapsed / duration) : 1.f;
        leaving->SetAlpha(leavingFrom + (backSlotAlpha - leavingFrom) * t);
        arriving->SetAlpha(arrivingFrom + (1 - arrivingFrom) * t);
        co_await engine::NextFrame{};
    }
    // Sets the exact end values, and does the whole change when the duration is zero and the loop
    // never runs.
    leaving->SetAlpha(backSlotAlpha);
    arriving->SetAlpha(1);
}

void BattleGunSwapUIController::ChangeEnd(GunSlot slot)
{
    // ChangeStart has already exchanged the lists, so the front list holds the sprites of the slot
    // that arrived.
    _SetDepths(_frontSprites, kFrontDepth);
    _SetDepths(_backSprites, kBackDepth);
    _UpdateSlot(slot);
}
