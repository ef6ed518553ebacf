/*
 * Swaps in the current language's sound or picture, loaded through the resource manager's
 * localization bundles. The two Load components do this once, on creation, while
 * AudioPlayLocalization is a graph action that starts a sound in OnEnter and watches it in
 * OnUpdate.
 */
#include "data/assets/language/localized_assets.h"

#include "data/assets/resource_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(LoadAudioclipLocalization)
ENGINE_REGISTER(LoadUITextureLocalization)
ENGINE_REGISTER(AudioPlayLocalization)

namespace {

// Books everything as CommonAsset, so these assets are released with that group.
template <class T>
Loaded<T> OfLanguage(const std::string& bundle, const std::string& asset)
{
    return ResourceManager::Instance()->LoadAssetFromLocalizationAssetBundle<T>(bundle, asset,
                                                                                LoadedAssetType::CommonAsset);
}

} // namespace

void LoadAudioclipLocalization::OnCreate()
{
    const Shared<engine::SoundClip> clip = OfLanguage<engine::SoundClip>(bundleName, assetName);
    // Without a clip for the language, the source keeps the one it has.
    if (!clip || !source)
        return;
    source->clip = clip;
    if (source->playOnActivate)
        source->Play();
}

void LoadUITextureLocalization::OnCreate()
{
    if (!texture)
        return;
    const Shared<engine::Texture> picture = OfLanguage<engine::Texture>(bundleName, assetName);
    texture->SetTexture(picture ? picture : ResourceManager::Instance()->GetDefaultTexture());
}

void AudioPlayLocalization::OnEnter()
{
    const Ref<SceneObject> target = targetObject ? Ref<SceneObject>(targetObject) : Ref<SceneObject>(GetObject());
    audio = target->GetComponent<engine::AudioSource>();
    // Without a source the action ends at once and `finishedEvent` is not sent.
    if (!audio)
        return Finish();

    const float level = ValueOf(volume);
    if (const Shared<engine::SoundClip> clip = OfLanguage<engine::SoundClip>(localBundleName, assetClipName)) {
        // The level goes in with the call, and the source's own clip and volume stay untouched.
        // Without a localized clip, the source's own clip is played below instead.
        audio->PlayOneShot(clip, level);
        return;
    }
    audio->volume = level;
    audio->Play();
}

void AudioPlayLocalization::OnUpdate()
{
    if (!audio)
        return Finish();
    if (audio->IsPlaying()) {
        // Follows a graph value that changes while the sound plays.
        if (const float level = ValueOf(volume); audio->volume != level)
            audio->volume = level;
        return;
    }
    SendEvent(finishedEvent);
    Finish();
}
