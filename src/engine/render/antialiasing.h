#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Smooths the edges of what the camera on its object draws into a texture, by taking several samples a pixel. It
/// works while it is enabled; without it a camera takes as many as the graphics back end does by default.
class Antialiasing : public Component {
public:
    /// Of the camera on the same object, or 0 when it has none that is enabled.
    static int SamplesFor(const Component& camera);

    int samples = 4;

    ENGINE_COMPONENT(Antialiasing, Component, samples)
};

} // namespace engine
