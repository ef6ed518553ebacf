/*
 * Keeps one crosshair instance per template name and decides which of them is shown for the
 * current gun. SetControllActor builds those of the actor's guns ahead of time, while a change of
 * gun goes through ShowGunCrosshair and ChangeCrosshair, which build a missing one on demand, and
 * ends in _Select. Aim, recoil and hit calls then go to the selected crosshair and do nothing
 * while there is none.
 */
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/hud/crosshair/crosshair_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/assets/resource_manager.h"

ENGINE_REGISTER(BattleCrosshairUIController, AimOn, AimOff)

void BattleCrosshairUIController::SetControllActor(const Ref<Shooter>& actor)
{
    _owner = actor;
    _selectedGun = actor && actor->gunManager ? actor->gunManager->selectedGun() : nullptr;
    if (!actor || !actor->gunManager)
        return;
    // Built up front so that switching guns later finds the crosshair ready. Guns that name the
    // same template share one instance.
    for (const auto& gun : actor->gunManager->Guns())
        if (gun && gun->gunData.NowGunStat)
            _CreateCrosshair(gun->gunData.NowGunStat->crosshair_AssetBundleName,
                             gun->gunData.NowGunStat->crosshairTemplate);
    if (_selectedGun && _selectedGun->gunData.NowGunStat) {
        const auto found = _crosshairContainer.find(_selectedGun->gunData.NowGunStat->crosshairTemplate);
        if (found != _crosshairContainer.end()) {
            _selectedCrosshair = found->second;
            // A new actor starts with the crosshair put away, until AimOn.
            _selectedCrosshair->AimOff();
        }
    }
}

void BattleCrosshairUIController::ChangeGun(const Ref<GunBase>& gun)
{
    _selectedGun = gun;
    ShowGunCrosshair(gun);
}

void BattleCrosshairUIController::ShowGunCrosshair(const Ref<GunBase>& gun)
{
    if (!gun)
        return;
    // A template referenced directly by the gun's stat wins over the one named by bundle and
    // asset.
    if (gun->gunStat && gun->gunStat->crossHairTemplate)
        ChangeCrosshair(Ref<SceneObject>{gun->gunStat->crossHairTemplate});
    else if (gun->gunData.NowGunStat)
        ChangeCrosshair(gun->gunData.NowGunStat->crosshair_AssetBundleName, gun->gunData.NowGunStat->crosshairTemplate);
}

void BattleCrosshairUIController::_CreateCrosshair(const std::string& bundle, const std::string& name)
{
    // The name alone is the key, so the same name in another bundle gets the instance that was
    // made first.
    if (_crosshairContainer.contains(name))
        return;
    const auto original =
        ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundle, name, LoadedAssetType::InGameAsset);
    _CreateCrosshair(original, name);
}

void BattleCrosshairUIController::_CreateCrosshair(const Ref<SceneObject>& crosshairTemplate, const std::string& name)
{
    // Templates without a CrosshairController are turned away here, so the lookups elsewhere can
    // use what they find without a null check.
    if (!crosshairTemplate || !crosshairTemplate->GetComponent<CrosshairController>())
        return;
    const auto hud = GameManager::Instance()->inGameUI();
    // Without a HUD the copy is made with no parent.
    const auto copy = engine::Instantiate(crosshairTemplate, hud ? Ref<SceneObject>{hud->centerPanel} : nullptr);
    if (!copy)
        return;
    copy->SetActive(false);
    // Done after parenting, so the crosshair sits at the panel's own origin whatever placement the
    // template had.
    copy->ResetLocalTransform();
    _crosshairContainer[name] = copy->GetComponent<CrosshairController>();
}

void BattleCrosshairUIController::ChangeCrosshair(const Ref<SceneObject>& crosshairTemplate)
{
    if (!crosshairTemplate)
        return;
    // The object's name serves as the key, so a template passed directly and one loaded under the
    // same name share an entry.
    const std::string name = crosshairTemplate->name;
    if (!_crosshairContainer.contains(name))
        _CreateCrosshair(crosshairTemplate, name);
    const auto found = _crosshairContainer.find(name);
    // Null when the template could not be used, in which case _Select leaves the current crosshair
    // in place.
    _Select(found == _crosshairContainer.end() ? nullptr : found->second);
}

void BattleCrosshairUIController::ChangeCrosshair(const std::string& crosshairAssetBundleName,
                                                  const std::string& crosshairName)
{
    if (!_crosshairContainer.contains(crosshairName))
        _CreateCrosshair(crosshairAssetBundleName, crosshairName);
    const auto found = _crosshairContainer.find(crosshairName);
    _Select(found == _crosshairContainer.end() ? nullptr : found->second);
}

void BattleCrosshairUIController::_Select(const Ref<CrosshairController>& crosshair)
{
    // Choosing the same crosshair again must not switch it off and on.
    if (!crosshair || crosshair == _selectedCrosshair)
        return;
    // The aim carries over to the new crosshair.
    const bool wasOn = _selectedCrosshair && _selectedCrosshair->IsActiveSelf();
    if (_selectedCrosshair)
        _selectedCrosshair->AimOff();
    _selectedCrosshair = crosshair;
    // Needs no check of _show: ShowUI(false) has already put the old crosshair away, so a hidden
    // HUD does not bring up the new one here.
    if (wasOn)
        _selectedCrosshair->AimOn();
}

void BattleCrosshairUIController::AimOn()
{
    // Repeated calls while the crosshair is already active do not reach it, so its aim does not
    // start over.
    if (_show && _selectedCrosshair && !_selectedCrosshair->IsActiveSelf())
        _selectedCrosshair->AimOn();
}

void BattleCrosshairUIController::AimOff()
{
    if (_selectedCrosshair && _selectedCrosshair->IsActiveSelf())
        _selectedCrosshair->AimOff();
}

void BattleCrosshairUIController::ShowUI(bool show)
{
    // Showing the UI again only lifts the block; the crosshair comes back with the next AimOn.
    _show = show;
    if (!show && _selectedCrosshair)
        AimOff();
}

void BattleCrosshairUIController::UpdateRecoilParam(float radius, Vec2 dotPosition, float time)
{
    if (!_selectedCrosshair)
        return;
    _selectedCrosshair->SetCenterPosition(dotPosition);
    _selectedCrosshair->UpdateCrosshair(radius, time);
}

void BattleCrosshairUIController::HitAlram(DefenseTypeEnum defenceType)
{
    if (_selectedCrosshair)
        _selectedCrosshair->HitAlram(defenceType);
}

void BattleCrosshairUIController::Clear()
{
    // Dropped together with the container, so later aim, recoil and hit calls find nothing
    // selected and return until a crosshair is chosen again.
    _selectedCrosshair = nullptr;
    _crosshairContainer.clear();
}
