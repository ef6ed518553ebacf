/*
 * Two behaviours that change the player's view between OnEnter and OnExit: one swaps the gun's
 * crosshair, the other shows a screen effect. Each sets show once OnEnter has passed its checks,
 * and OnExit undoes the change only when show was set.
 */
#include "battle/status_effects/status_effect_show_behaviours.h"

#include "battle/flow/game_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/hud/crosshair/battle_crosshair_ui_controller.h"
#include "battle/hud/in_game_ui.h"
#include "battle/roster/player.h"
#include "presentation/effects/screen_effect_manager.h"

ENGINE_REGISTER(zqSEActionBehaviour_ChangeCrossHair)
ENGINE_REGISTER(zqSEActionBehaviour_ScreenEffect)

namespace {

/// The bundle of the templates that the behaviours name.
constexpr char kStatusEffectBundle[] = "battle_statuseffect";

} // namespace

void zqSEActionBehaviour_ChangeCrossHair::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    show = false;
    // By default a unit of another player leaves the crosshair alone; with checkControlledTarget
    // off, the effect applies whoever holds it.
    if (checkControlledTarget && !ZANTO::IsControlled(_HolderPlayer()))
        return;
    _gun = _HolderGun();
    if (!_gun || !crossHairTemplate)
        return;
    show = true;
    const cGunStat& stat = *_gun->gunData.NowGunStat;
    _originCrossHairAssetName = stat.crosshair_AssetBundleName;
    _originCrossHairTemplateName = stat.crosshairTemplate;
    if (_gun->gunStat) {
        // The old template must be saved before the next line overwrites it, as OnExit puts it
        // back from here.
        _originCrossHairTemplate = _gun->gunStat->crossHairTemplate;
        _gun->gunStat->crossHairTemplate = crossHairTemplate;
    }
    _ShowOnHud();
}

void zqSEActionBehaviour_ChangeCrossHair::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    // Clearing show while reading it makes a second OnExit do nothing.
    if (!std::exchange(show, false) || !_gun)
        return;
    cGunStat& stat = *_gun->gunData.NowGunStat;
    stat.crosshair_AssetBundleName = _originCrossHairAssetName;
    stat.crosshairTemplate = _originCrossHairTemplateName;
    if (_gun->gunStat)
        _gun->gunStat->crossHairTemplate = _originCrossHairTemplate;
    // Called after the old values are back, so that the HUD is given the restored gun.
    _ShowOnHud();
}

void zqSEActionBehaviour_ChangeCrossHair::_ShowOnHud() const
{
    // A gun that is not active must not change the crosshair on screen. Callers have already
    // checked that _gun is set.
    if (!_gun->IsActive())
        return;
    if (const Ref<InGameUI> hud = GameManager::Instance()->inGameUI(); hud && hud->crosshairUI)
        hud->crosshairUI->ShowGunCrosshair(_gun);
}

void zqSEActionBehaviour_ScreenEffect::OnEnter()
{
    zqSEActionBehaviourBase::OnEnter();
    show = false;
    if ((checkControlledTarget && !ZANTO::IsControlled(_HolderPlayer())) || !effectTemplate)
        return;
    const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
    if (!hud)
        return;
    show = true;
    hud->screenEffectManager->Show(kStatusEffectBundle, effectTemplate->name);
}

void zqSEActionBehaviour_ScreenEffect::OnExit()
{
    zqSEActionBehaviourBase::OnExit();
    if (!std::exchange(show, false) || !effectTemplate)
        return;
    // Hidden by name alone, so effectTemplate must still be the one that OnEnter showed.
    if (const Ref<InGameUI> hud = GameManager::Instance()->inGameUI())
        hud->screenEffectManager->Hide(effectTemplate->name);
}
