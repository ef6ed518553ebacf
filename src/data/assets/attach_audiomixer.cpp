#include "data/assets/attach_audiomixer.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(AttachAudiomixer)

void AttachAudiomixer::OnActivate()
{
    const Ref<SoundManager> sound = SoundManager::Instance();
    for (const Ref<engine::AudioSource>& source : GetObject().GetComponents<engine::AudioSource>()) {
        const std::string& name = source->group ? source->group->GetObject().name : source->outputGroup;
        if (name.empty())
            continue;
        if (const Ref<engine::MixerGroup> group = sound->GetSfxGroup(name))
            source->group = group;
    }
}
