#pragma once

#include "engine/anim/smoothing.h"
#include "engine/base/math.h"
#include "engine/base/random.h"

namespace track {

using engine::SmoothDamp;

/// A point drawn evenly from inside the sphere of radius 1.
inline engine::Vec3 InsideUnitSphere()
{
    return engine::Random::InsideUnitSphere();
}

/// The rotation by `degrees` about an axis.
inline engine::Quat AngleAxis(float degrees, engine::Vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), axis);
}

} // namespace track
