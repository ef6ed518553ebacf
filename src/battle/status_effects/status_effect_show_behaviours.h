#pragma once

#include "battle/status_effects/status_effect_behaviour.h"

/// Puts another crosshair on the gun while it runs, for the player this client controls.
class zqSEActionBehaviour_ChangeCrossHair : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;
    void OnExit() override;

    bool checkControlledTarget = true;
    OptionalRef<SceneObject> crossHairTemplate;
    bool show = false;

private:
    void _ShowOnHud() const;

    OptionalRef<SceneObject> _originCrossHairTemplate;
    std::string _originCrossHairAssetName;
    std::string _originCrossHairTemplateName;
    Ref<GunBase> _gun;

    ENGINE_COMPONENT(zqSEActionBehaviour_ChangeCrossHair, zqSEActionBehaviourBase, checkControlledTarget,
                     crossHairTemplate)
};

/// Lays a full-screen effect over the battle while it runs, for the player this client controls.
class zqSEActionBehaviour_ScreenEffect : public zqSEActionBehaviourBase {
public:
    void OnEnter() override;
    void OnExit() override;

    bool checkControlledTarget = true;
    OptionalRef<SceneObject> effectTemplate;
    bool show = false;

    ENGINE_COMPONENT(zqSEActionBehaviour_ScreenEffect, zqSEActionBehaviourBase, checkControlledTarget, effectTemplate)
};
