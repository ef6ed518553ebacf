#pragma once

#include "presentation/sound/sound_manager.h"

using JukeBoxElement = EffectSoundSet;

/// Plays one clip for each scene on the source of its own object, in a scene that has no use for music sets.
class JukeBox : public Singleton<JukeBox> {
public:
    void SetVolume(float v) { _Source()->volume = v; }
    void PlayResevedClip(JukeBoxType type) { JukeBoxElement::PlayFirst(reservedClip, type); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void _OnSceneLoaded();
    Ref<engine::AudioSource> _Source() const { return GetObject().GetOrAddComponent<engine::AudioSource>(); }

    std::vector<std::string> Scenes;
    /// One for each of the scenes.
    std::vector<engine::Asset<engine::SoundClip>> Musics;
    std::vector<JukeBoxElement> reservedClip;
    std::string playing;

    ENGINE_COMPONENT(JukeBox, Component, Scenes, Musics, reservedClip)
};
