/*
 * Stores the latest value, marks the part dirty and lets subclasses reshape it.
 */
#include "ui/behaviours/shape_changers.h"

ENGINE_REGISTER(ShapeChangerBase, UpdateValue, ResetCondition);
ENGINE_REGISTER(ShapeChangerHingeJoint);

void ShapeChangerBase::UpdateValue(float value)
{
    nowValue = value;
    // Stays set when the value falls again, until ResetCondition; a value equal to the threshold
    // does not count.
    dirty = dirty || value > actConditionValue;
    ChangeShape();
}
