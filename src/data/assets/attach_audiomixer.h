#pragma once

#include "core/prelude.h"

/// Routes the audio sources of its own object to the sound manager's mixer group of the name they were made for,
/// each time it is enabled, so that the volume settings reach sounds that come from bundles and scenes. A source
/// with no group, or one whose group the mixer does not have, is left as it is.
class AttachAudiomixer : public Component {
private:
    void OnActivate() override;

    ENGINE_COMPONENT(AttachAudiomixer, Component)
};
