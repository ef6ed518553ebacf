#include "data/assets/attach_audiomixer.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/base/borrowed_list.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(AttachAudiomixer)

void AttachAudiomixer::OnActivate()
{
    const Ref<SoundManager> sound = SoundManager::Instance();
    // A pooled effect comes on with every shot that lands, so its sources are listed into borrowed room.
    engine::BorrowedList<Ref<engine::AudioSource>> sources;
    GetObject().GetComponents(*sources);
    for (const Ref<engine::AudioSource>& source : sources) {
        const std::string& name = source->group ? source->group->GetObject().name : source->outputGroup;
        if (name.empty())
            continue;
        if (const Ref<engine::MixerGroup> group = sound->GetSfxGroup(name))
            source->group = group;
    }
}
