/*
 * Lends a player's panel to a popup during a cut-scene. OnOpenEnter checks and copies the record,
 * OnOpenEnd narrows the camera's layers and moves the panel's pieces to new parents, and
 * OnCloseEnd restores the mask and gathers the pieces under the popup's own panel. The return to
 * the parent the panel was made under comes later, through ResetParent at the start of the next
 * opening.
 */
#include "battle/hud/notices/boss_mode_popup.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "core/plugin_util.h"
#include "engine/render/camera.h"
#include "engine/ui/container.h"

ENGINE_REGISTER(BattlePlayerBackPanel)
ENGINE_REGISTER(BossModePopup)

namespace {

void MoveUnder(SceneObject& object, const Ref<SceneObject>& parent)
{
    // The reset follows the move, so the object ends with a cleared transform relative to the new
    // parent, whatever offset it had under the old one.
    object.SetParent(parent);
    object.ResetLocalTransform();
}

} // namespace

void BattlePlayerBackPanel::ResetParent()
{
    if (_originParent)
        GetObject().SetParent(_originParent);
    for (const auto& part : {frontUI, BackUI})
        if (part)
            part->SetParent(Ref<SceneObject>{GetObject()});
}

void BossModePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // This runs before the record is checked and the field overwritten, so the panel of the
    // opening before goes home even when the new record is refused.
    if (battlePlayerBackPanel)
        battlePlayerBackPanel->ResetParent();
    const auto* record = data.TryGet<BossModePopupData>();
    // A cut-scene's event passes its index, which names no panel: the popup does not open on it.
    if (!record) {
        ZantoDebug::Debug::LogError("BossModePopup opened without its record");
        Close();
        return;
    }
    _data = *record;
    battlePlayerBackPanel = _data.panelObj ? _data.panelObj->GetComponent<BattlePlayerBackPanel>() : nullptr;
    open();
}

void BossModePopup::OnOpenEnd()
{
    const auto& cameras = GameManager::Instance()->cameraManager;
    _camera = cameras ? cameras->CinematicCamera() : nullptr;
    if (_camera) {
        // Saved before the mask is narrowed: OnCloseEnd writes it back, or the camera would go on
        // drawing only the chosen layers.
        _preCullMask = _camera->layers;
        _camera->layers = PluginUtil::GetLayerMask(_data.renderLayerName01, _data.renderLayerName02,
                                                   _data.renderLayerName03, _data.renderLayerName04);
    }
    if (!panel) {
        Close();
        return;
    }
    // With a camera but no player's panel, the mask is already narrowed here and only the moves
    // are skipped.
    if (!_camera || !battlePlayerBackPanel)
        return;
    _backParent = Ref<SceneObject>{panel->GetObject()};
    SceneObject& back = battlePlayerBackPanel->GetObject();
    back.SetActive(true);
    MoveUnder(back, Ref<SceneObject>{GetObject()});
    if (const auto& backUI = battlePlayerBackPanel->BackUI) {
        backUI->SetActive(true);
        MoveUnder(*backUI, Ref<SceneObject>{_camera->GetObject()});
        // The first layer name is also part of the camera's mask, so the camera still draws the
        // back part.
        backUI->SetLayerOfAll(engine::Layer{_data.renderLayerName01});
    }
    if (const auto& front = battlePlayerBackPanel->frontUI)
        front->SetLayerOfAll(engine::Layer{kUILayer});
}

void BossModePopup::OnCloseEnd()
{
    if (_camera)
        _camera->layers = _preCullMask;
    if (!battlePlayerBackPanel)
        return;
    const auto& backUI = battlePlayerBackPanel->BackUI;
    if (backUI)
        backUI->SetLayerOfAll(engine::Layer{kUILayer});
    SceneObject& back = battlePlayerBackPanel->GetObject();
    back.SetActive(false);
    back.SetParent(_backParent);
    if (!panel)
        return;
    const Ref<SceneObject> own{panel->GetObject()};
    // Both parts leave the panel just hidden; ResetParent puts them under it again.
    for (const auto& part : {battlePlayerBackPanel->frontUI, backUI})
        if (part)
            part->SetParent(own);
    own->ResetLocalTransform();
}
