/*
 * Shows one gun model on a turntable and films it into a pooled render texture that a UI picture
 * displays. A new gun row replaces the model, hangs it on a pivot and centres it; the stand then
 * turns it frame by frame, pausing after a drag. The texture is borrowed in SetTargetTexture and
 * given back in OnDeactivate. The armory's screen switches another camera off while it is open.
 */
#include "lobby/armory/guns/gun_stand.h"

#include "core/plugin_util.h"
#include "core/zq_scene_manager.h"
#include "data/master/rows/guns.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "lobby/armory/companies/gun_company.h"
#include "lobby/shell/money_bar_popup.h"
#include "net/web/records/gun_records.h"
#include "presentation/camera/zanto_camera_manager.h"
#include "presentation/models/item_models.h"
#include "ui/popup_manager.h"
#include "ui/render_target_pool.h"

#include <algorithm>

ENGINE_REGISTER(GunStandPosition)
ENGINE_REGISTER(GunStand)
ENGINE_REGISTER(GunStandTurner)
ENGINE_REGISTER(GunPopup, OnBackButton, OpenGunCompanyHelpPopup)
ENGINE_REGISTER(GunRenderer)
ENGINE_REGISTER(GunPoseAnimationInfo)
ENGINE_REGISTER(UserGunCloset)
ENGINE_REGISTER(PDGunMenu)

namespace {

constexpr char kHideoutCamera[] = "AgitCamera";
/// After a drag the gun rests this long before it turns by itself again.
constexpr float kRestSeconds = 2.5f;

/// Where the meshes under `root` lie, in the space of `frame`; nothing when none is drawn.
std::optional<engine::Bounds> MeshBoundsIn(SceneObject& root, const SceneObject& frame)
{
    // Each placement takes the mesh to world space and this inverse takes it on to the frame, so
    // all copies add up to one box along the frame's axes.
    const engine::Mat4 toFrame = glm::inverse(frame.LocalToWorld());
    std::optional<engine::Bounds> bounds;
    for (const Ref<engine::MeshRenderer>& renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->GetMesh())
            continue;
        const engine::Bounds& local = renderer->GetMesh()->LocalBounds();
        for (const engine::Mat4& placement : renderer->CopyPlacements()) {
            const engine::Bounds copy = local.Transformed(toFrame * placement);
            if (bounds)
                bounds->Include(copy);
            else
                bounds = copy;
        }
    }
    return bounds;
}

} // namespace

// The stand.

void GunStand::SetTargetTexture(const Ref<Picture>& uiTexture)
{
    // A stand that already holds a texture keeps it; a new one is borrowed only after OnDeactivate
    // has returned the old.
    if (_renderTarget)
        return;
    _renderTarget = RenderTargetPool::GetRenderTexture();
    camera->targetTexture = _renderTarget->renderTexture;
    uiTexture->SetTexture(_renderTarget->renderTexture);
}

Ref<SceneObject> GunStand::_GetGunPivot(uint32_t masterGunID) const
{
    // The first position that lists the gun wins; for a gun in no list, SetGunRow falls back to
    // pivotDefaultRoot.
    for (const Ref<GunStandPosition>& position : gunPositions) {
        if (std::ranges::find(position->gunMasterIDList, masterGunID) != position->gunMasterIDList.end())
            return Ref<SceneObject>{position->GetObject()};
    }
    return nullptr;
}

void GunStand::SetGunInfo(const Shared<MasterData::WAS_GunInfo>& gunInfo)
{
    SetGunRow(gunInfo->MasterGun());
}

void GunStand::SetGunRow(const Shared<MasterData::MasterGunInfo>& row)
{
    // The old model goes before the row is checked, so a null row or a failed load leaves the
    // stand empty.
    if (_loadedGun)
        _loadedGun->Destroy();
    _loadedGun = nullptr;
    if (!row)
        return;
    const Ref<SceneObject> pivot = _GetGunPivot(row->GunID);
    _loadedGun = ItemModels::CreateGun(row->Prefab_AssetBundleName, row->Prefab, LoadedAssetType::OutGameAsset);
    if (!_loadedGun)
        return;
    PluginUtil::AttachObject(_loadedGun, pivot ? pivot : pivotDefaultRoot);
    PluginUtil::SetLayerRecursive(_loadedGun, kLayer);
    // Must follow AttachObject, since the bounds are measured where the gun hangs.
    _CentreOnTurntable(*_loadedGun);
}

void GunStand::_CentreOnTurntable(SceneObject& gun) const
{
    // A model's origin is the hand that holds it, which lies anywhere along the gun: its middle is put on the axis
    // that the turntable turns about, at the height that the camera looks at.
    if (!turntable)
        return;
    const std::optional<engine::Bounds> bounds = MeshBoundsIn(gun, *turntable);
    if (!bounds)
        return;
    // Worked out in the turntable's space: a middle at (0.3, 0.1, 0) and an eye height of 0.5 give
    // a shift of (-0.3, 0.4, 0). The w of 0 keeps the turntable's own position out of the offset
    // when it is taken to world space.
    const Vec3 middle = bounds->Center();
    const float eyeHeight = turntable->ToLocal(camera->GetObject().Position()).y;
    const Vec3 shift = Vec3{turntable->LocalToWorld() * engine::Vec4{-middle.x, eyeHeight - middle.y, -middle.z, 0}};
    gun.SetPosition(gun.Position() + shift);
}

void GunStand::Turn(float degrees)
{
    if (turntable)
        turntable->SetLocalRotation(engine::FromEuler({0, degrees, 0}) * turntable->LocalRotation());
    // Each drag step restarts the rest, so it runs from the last one.
    _idleAfterDrag = kRestSeconds;
}

void GunStand::OnFrame()
{
    if (_idleAfterDrag > 0) {
        _idleAfterDrag -= Time::Delta();
        return;
    }
    // Scaled by the frame time, so the speed does not depend on the frame rate: 30 degrees per
    // second over 0.02 seconds is 0.6 degrees.
    if (turntable)
        turntable->SetLocalRotation(engine::FromEuler({0, idleDegreesPerSecond * Time::Delta(), 0}) *
                                    turntable->LocalRotation());
}

void GunStand::OnDeactivate()
{
    // The exchange empties the member, so a second call cannot return the same texture twice and
    // SetTargetTexture can borrow again.
    if (_renderTarget)
        RenderTargetPool::RestoreRenderTexture(std::exchange(_renderTarget, {}));
    camera->targetTexture = nullptr;
}

void GunStandTurner::OnDrag(Vec2 delta)
{
    if (stand)
        stand->Turn(-delta.x * degreesPerPixel);
}

// The armory's screen.

void GunPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    PopupManager::UpdateData<MoneyBarPopup>(
        MoneyBarPopupData(MoneyBarType::BackGoldCash, Localize("Btn_Label_GunCloset")));
    // Paired with OnCloseEnd, which enables the same camera again.
    ZantoCameraManager::Instance()->CameraEnable(kHideoutCamera, false);
    PushBackAction({this, &GunPopup::OnBackButton});
    PopupBase::OnOpenEnter(data, open);
}

void GunPopup::OnCloseEnd()
{
    ZantoCameraManager::Instance()->CameraEnable(kHideoutCamera, true);
}

void GunPopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void GunPopup::OpenGunCompanyHelpPopup()
{
    PopupManager::Open<GunCompanyHelpPopup>();
}

// Small parts of gun models.

void GunRenderer::SetRenderer(const Ref<GunRenderer>& other)
{
    // A null argument, or a missing textureMain on either side, leaves the present texture in
    // place.
    if (textureMain && other && other->textureMain)
        textureMain->SetTexture(other->textureMain->GetTexture());
}
