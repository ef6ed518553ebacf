/*
 * Opens the gun parts popup on the requested page and plays the evolve glow. PlayEvolve starts one
 * effect per material pivot, all at once, and waits for the length of one. Each effect plays its
 * three particle systems in turn and travels to the target during the first.
 */
#include "lobby/armory/guns/gun_parts.h"

#include "core/plugin_util.h"
#include "engine/render/particle_system.h"
#include "engine/ui/tweens.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(GunPartsPopup)
ENGINE_REGISTER(GunPartsNameColor)
ENGINE_REGISTER(GunPartsEvolveEffect, PlayShining)
ENGINE_REGISTER(GunPartsEvolveMaterial, PlayEvolve)

void GunPartsPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto* request = data.TryGet<GunPartsPopupOpenData>();
    popupData = request ? std::optional{*request} : std::nullopt;
    PopupBase::OnOpenEnter(data, open);
}

void GunPartsPopup::OnOpenEnd()
{
    // Without a request the selector keeps its page.
    if (popupData)
        pageSelector->Select(popupData->isEnhance ? GunPartsEnhance : GunPartsInventory);
}

void GunPartsEvolveEffect::OnCreate()
{
    const Ref<SceneObject> self{GetObject()};
    _shining = PluginUtil::Instantiate(effectShining, self);
    _charging = PluginUtil::Instantiate(effectCharging, self);
    _chargingEnd = PluginUtil::Instantiate(effectChargingEnd, self);
}

float GunPartsEvolveEffect::ShiningDuration() const
{
    return effectShining->duration;
}

// Read from the templates, as are the waits in PlayShining, so both agree.
float GunPartsEvolveEffect::TotalDuration() const
{
    return effectShining->duration + effectCharging->duration + effectChargingEnd->duration;
}

Routine GunPartsEvolveEffect::PlayShining()
{
    _shining->Play();
    co_await engine::Seconds(effectShining->duration);
    _charging->Play();
    co_await engine::Seconds(effectCharging->duration);
    _charging->Stop();
    _chargingEnd->Play();
    co_await engine::Seconds(effectChargingEnd->duration);
}

Routine GunPartsEvolveMaterial::PlayEvolve()
{
    // Created on the first play and reused later.
    if (evolveEffect.empty()) {
        for (const Ref<SceneObject>& pivot : pivotMaterialParts)
            evolveEffect.push_back(PluginUtil::Instantiate(evolveMaterialEffect, pivot));
    }
    for (const Ref<GunPartsEvolveEffect>& effect : evolveEffect) {
        StartRoutine(effect->PlayShining());
        // Returns the effect to its pivot, since the previous play left it at the target.
        effect->GetObject().SetLocalPosition({});
        engine::Tweens::Move(Ref<SceneObject>{effect->GetObject()}, pivotMoveTarget->Position(),
                             effect->ShiningDuration());
    }
    // The effects share one template, so the first one's length holds for all; without pivots the
    // routine ends immediately.
    if (!evolveEffect.empty())
        co_await engine::Seconds(evolveEffect.front()->TotalDuration());
}
