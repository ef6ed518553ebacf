/*
 * Keeps volume levels in decibels and turns them into linear gains along a tree of scene objects.
 * AudioMixer finds groups below it by object name or by exposed parameter, and Gain reads the
 * current level at each call.
 */
#include "engine/audio/audio_mixer.h"

namespace engine {

ENGINE_REGISTER(MixerGroup)
ENGINE_REGISTER(AudioMixer)

float MixerGroup::Gain() const
{
    const Ref<SceneObject> parent = GetObject().Parent();
    // Only the direct parent is asked, so an object without a group ends the chain. Two nested
    // groups at -20 dB give 0.1 * 0.1 = 0.01.
    const Ref<MixerGroup> above = parent ? parent->GetComponent<MixerGroup>() : nullptr;
    return FromDecibels(decibels) * (above ? above->Gain() : 1);
}

Ref<MixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    const Ref<SceneObject> object = GetObject().FindDescendant(name);
    return object ? object->GetComponent<MixerGroup>() : nullptr;
}

bool AudioMixer::SetParameter(std::string_view name, float decibels)
{
    const Ref<MixerGroup> group = _Exposing(name);
    if (group)
        group->decibels = decibels;
    return static_cast<bool>(group);
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const
{
    const Ref<MixerGroup> group = _Exposing(name);
    return group ? std::optional{group->decibels} : std::nullopt;
}

Ref<MixerGroup> AudioMixer::_Exposing(std::string_view name) const
{
    for (const Ref<MixerGroup>& group : GetObject().GetComponentsInChildren<MixerGroup>()) {
        if (group->parameter == name)
            return group;
    }
    return {};
}

float ToDecibels(float gain)
{
    constexpr float kSilence = -144;
    // The logarithm has no finite value at 0, hence the fixed floor.
    return gain > 0 ? 20 * std::log10(gain) : kSilence;
}

float FromDecibels(float decibels)
{
    return std::pow(10.0f, decibels / 20);
}

} // namespace engine
