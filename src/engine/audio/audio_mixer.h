#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Sets the level of the sources routed to it and of the groups below it in the scene. Its object names it.
class MixerGroup : public Component {
public:
    /// Linear, with the groups above multiplied in.
    float Gain() const;

    float decibels = 0;
    /// The name under which the mixer exposes `decibels`, if it does.
    std::string parameter;

    ENGINE_COMPONENT(MixerGroup, Component, decibels, parameter)
};

/// The top of a tree of mixer groups.
class AudioMixer : public MixerGroup {
public:
    Ref<MixerGroup> FindGroup(std::string_view name) const;

    /// False when no group exposes that parameter.
    bool SetParameter(std::string_view name, float decibels);
    std::optional<float> GetParameter(std::string_view name) const;

private:
    Ref<MixerGroup> _Exposing(std::string_view name) const;

    ENGINE_COMPONENT(AudioMixer, MixerGroup)
};

/// Silence is given as -144 dB.
float ToDecibels(float gain);
float FromDecibels(float decibels);

} // namespace engine
