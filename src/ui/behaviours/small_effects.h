#pragma once

#include "core/prelude.h"
#include "engine/anim/curve.h"

namespace engine {
class Label;
class Light;
} // namespace engine

/// At its start, calls a method by name on another object or on the game manager, passing its own object.
class SendMessage : public Component {
public:
    OptionalRef<SceneObject> target;
    std::string message;
    bool toGameManager = false;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(SendMessage, Component, target, message, toGameManager)
};

/// A part that changes shape with a value, and that counts as damaged once the value has passed a threshold.
class ShapeChangerBase : public Component {
public:
    virtual void UpdateValue(float value);
    virtual void ChangeShape() {}
    void ResetCondition() { dirty = false; }

    float maxValue = 1;
    float nowValue = 0;
    float actConditionValue = 0.5f;
    bool dirty = false;

    ENGINE_COMPONENT(ShapeChangerBase, Component, maxValue, actConditionValue)
};

class ShapeChangerHingeJoint : public ShapeChangerBase {
    ENGINE_COMPONENT(ShapeChangerHingeJoint, ShapeChangerBase)
};

/// Each time `hideStart` is set, ramps its animator's "HideToIdleTransition" from 0 to 1.
class TempAnimator : public Component {
public:
    bool hideStart = false;
    /// Ramps a second.
    float transitionScale = 1;

private:
    void OnFrame() override;

    bool lastHide = false;
    float hideStartTime = -1;

    ENGINE_COMPONENT(TempAnimator, Component, hideStart, transitionScale)
};

/// A flash: switches a light on at each activation, for `duration`, or with 0 for good with its curve repeating.
class LightReseter : public Component {
public:
    void LightOff();

private:
    void OnActivate() override;
    void OnDeactivate() override { CancelCall(&LightReseter::LightOff); }
    void OnFrame() override;

    Ref<engine::Light> pointLight;
    float duration = 0;
    engine::Curve intensityCurve;
    bool usingCurve = false;
    float _curveTime = 0;

    ENGINE_COMPONENT(LightReseter, Component, pointLight, duration, intensityCurve, usingCurve)
};

class GoldHarvestEff : public Component {
public:
    void SetGold(int64_t gold);

private:
    Ref<engine::Label> goldLabel;

    ENGINE_COMPONENT(GoldHarvestEff, Component, goldLabel)
};
