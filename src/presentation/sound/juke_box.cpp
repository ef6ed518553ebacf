/*
 * Picks a music clip by the name of the active scene each time a scene has loaded.
 */
#include "presentation/sound/juke_box.h"

#include "core/option.h"
#include "engine/scene/scenes.h"

ENGINE_REGISTER(JukeBox)

void JukeBox::OnCreate()
{
    engine::Scenes::loaded.Add(this, &JukeBox::_OnSceneLoaded);
}

void JukeBox::OnFirstFrame()
{
    // The listener's volume carries the effects setting, so the music source is exempt from it and
    // takes its own.
    _Source()->ignoreListenerVolume = true;
    engine::AudioListener::volume = Option::Instance()->sfxVolume;
    SetVolume(Option::Instance()->bgmVolume);
}

void JukeBox::_OnSceneLoaded()
{
    const std::string scene = engine::Scenes::ActiveName();
    const size_t index = std::ranges::find(Scenes, scene) - Scenes.begin();
    // An unlisted scene, or one without a matching clip, leaves the current music playing.
    if (index >= std::min(Scenes.size(), Musics.size()) || playing == scene)
        return;
    _Source()->clip = Musics[index];
    _Source()->Play();
    playing = scene;
}
