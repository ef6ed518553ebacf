/*
 * Shows two markers above a shooter that the AI drives, in PVE battles only. Init decides whether
 * this player may have them and which objects they follow. Selections made before the battle
 * starts are remembered without being shown, and the start applies them. A selected marker hangs
 * under the shooter and is placed anew each frame.
 */
#include "battle/hud/markers/player_focus_ui.h"

#include "battle/flow/game_manager.h"
#include "battle/roster/player.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "battle/units/zanto_animators.h"

ENGINE_REGISTER(PlayerFocusUI)

void PlayerFocusUI::Init(const Ref<ZANTO::Player>& player)
{
    OwnerPlayer = player;
    OwnerShooter = player ? player->GetMainShooter() : nullptr;
    if (OwnerShooter) {
        const auto animator = OwnerShooter->zantoAnimator;
        // Without a head bone, the height is taken from the shooter's own object.
        uiParentY = animator && animator->headBone ? Ref<SceneObject>{animator->headBone}
                                                   : Ref<SceneObject>{OwnerShooter->GetObject()};
        uiParentXZ = Ref<SceneObject>{OwnerShooter->GetObject()};
    }
    if (player && player->playerInfo && player->playerInfo->playerData) {
        const auto& data = *player->playerInfo->playerData;
        if (!data.controlledTarget && data.userType == BATTLE_USER_TYPE::AI &&
            data.spawnType != ZantoPacket::SpawnTypeEnum::User &&
            data.spawnType != ZantoPacket::SpawnTypeEnum::User_dressup)
            _canRender = true;
    }
    // Outside PVE the permission is withdrawn, whatever the player's data allowed above.
    if (!GameManager::Instance()->battleSceneManagerHolder->IsPVE())
        _canRender = false;
    else if (_canRender) {
        if (targetMarker)
            targetMarker->SetActive(false);
        if (specialTargetMarker)
            specialTargetMarker->SetActive(false);
    }
}

void PlayerFocusUI::OnStartBattle()
{
    // Has to come before the two calls, which would otherwise leave the markers' visibility
    // untouched.
    _ready = true;
    SelectTarget(_activateTarget);
    SelectSpecialTarget(_activateSpecial);
}

void PlayerFocusUI::SelectTarget(bool enable)
{
    _Select(targetMarker, enable, _activateTarget);
}

void PlayerFocusUI::SelectSpecialTarget(bool enable)
{
    _Select(specialTargetMarker, enable, _activateSpecial);
}

void PlayerFocusUI::EnableAll(bool enable)
{
    SelectTarget(enable);
    SelectSpecialTarget(enable);
}

void PlayerFocusUI::_Select(const OptionalRef<SceneObject>& marker, bool enable, bool& state)
{
    enable = enable && _canRender;
    if (marker) {
        if (_ready)
            marker->SetActive(enable);
        // A deselected marker returns to this object and so stops following the shooter. Clearing
        // its local transform drops any offset left from the former parent.
        marker->SetParent(enable && uiParentXZ ? Ref<SceneObject>{uiParentXZ} : Ref<SceneObject>{GetObject()});
        marker->ResetLocalTransform();
    }
    // What is stored is the result after the permission check, so a refused selection counts as
    // off and the frame step does not place its marker.
    state = enable;
}

void PlayerFocusUI::_Place(const OptionalRef<SceneObject>& marker, float height) const
{
    if (!marker || !uiParentXZ || !uiParentY)
        return;
    const Vec3 ground = uiParentXZ->Position();
    // The head gives only the height, so its sideways sway does not move the marker. A shooter at
    // (3, 0, 5) with its head at 1.6 and a marker height of 0.5 gives (3, 2.1, 5).
    marker->SetPosition({ground.x, uiParentY->Position().y + height, ground.z});
}

void PlayerFocusUI::OnFrame()
{
    if (_activateTarget)
        _Place(targetMarker, targetMakerHeight);
    if (_activateSpecial)
        _Place(specialTargetMarker, specialTargetMarkerHeight);
}
