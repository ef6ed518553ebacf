#pragma once

#include "core/prelude.h"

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
