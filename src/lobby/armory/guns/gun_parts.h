#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

class ObjectSelector;
namespace engine {
class ParticleSystem;
}

/// Which page the gun parts popup opens on.
struct GunPartsPopupOpenData {
    static GunPartsPopupOpenData Inventory() { return {.isEnhance = false}; }
    static GunPartsPopupOpenData Enhance() { return {.isEnhance = true}; }

    bool isEnhance = false;
};

/// The gun parts: an inventory page and an enhance page.
class GunPartsPopup : public PopupBase {
public:
    static constexpr int GunPartsInventory = 0;
    static constexpr int GunPartsEnhance = 1;

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;

private:
    Ref<ObjectSelector> pageSelector;
    std::optional<GunPartsPopupOpenData> popupData;

    ENGINE_COMPONENT(GunPartsPopup, PopupBase, pageSelector)
};

/// The colours of a part's name by its quality.
class GunPartsNameColor : public Component {
    Color colorNameQuality1, colorNameQuality2, colorNameQuality3;

    ENGINE_COMPONENT(GunPartsNameColor, Component, colorNameQuality1, colorNameQuality2, colorNameQuality3)
};

/// The glow that rises from one material part: it shines, charges, and bursts.
class GunPartsEvolveEffect : public Component {
public:
    Routine PlayShining();
    float ShiningDuration() const;
    /// The three phases together.
    float TotalDuration() const;

private:
    void OnCreate() override;

    Ref<engine::ParticleSystem> effectShining;
    Ref<engine::ParticleSystem> effectCharging;
    Ref<engine::ParticleSystem> effectChargingEnd;
    OptionalRef<engine::ParticleSystem> _shining, _charging, _chargingEnd;

    ENGINE_COMPONENT(GunPartsEvolveEffect, Component, effectShining, effectCharging, effectChargingEnd)
};

/// Sends one glow from each material part to the part being evolved.
class GunPartsEvolveMaterial : public Component {
public:
    Routine PlayEvolve();
    const std::vector<Ref<GunPartsEvolveEffect>>& Effects() const { return evolveEffect; }

private:
    Ref<GunPartsEvolveEffect> evolveMaterialEffect;
    Ref<SceneObject> pivotMoveTarget;
    std::vector<Ref<SceneObject>> pivotMaterialParts;
    std::vector<Ref<GunPartsEvolveEffect>> evolveEffect;

    ENGINE_COMPONENT(GunPartsEvolveMaterial, Component, evolveMaterialEffect, pivotMoveTarget, pivotMaterialParts)
};
