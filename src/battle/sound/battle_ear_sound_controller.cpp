/*
 * Plays a fly-by when a shot's line passes close to the ear, taking turns through a ring of audio
 * sources. Prepare builds the ring and must come first, as PlayEarSound does nothing while it is
 * empty. OnLateFrame keeps `soundListenerTransform` on the target or the camera, and PlayEarSound
 * measures each shot against that object.
 */
#include "battle/sound/battle_ear_sound_controller.h"

#include "battle/flow/battle_scene_manager_holder.h"
#include "battle/flow/game_manager.h"
#include "core/math_util.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(BattleEarSoundController)

void BattleEarSoundController::OnCreate()
{
    if (GameManager::OpenManager())
        GameManager::Existing()->earSoundController(Ref<BattleEarSoundController>{this});
}

void BattleEarSoundController::Prepare(const Ref<SceneObject>& soundDetector)
{
    // A null detector leaves the earlier target in place.
    if (soundDetector)
        _targetListener = soundDetector;
    // Squared to match the squared distance in PlayEarSound: a radius of 2 is kept as 4. A later
    // change to `soundCatchRadius` takes effect at the next Prepare.
    _soundCatchRadius = soundCatchRadius * soundCatchRadius;
    _audios.clear();
    _nowAudioIndex = 0;
    if (audioSource) {
        _audios.push_back(audioSource);
        const Ref<SceneObject> parent = audioSource->GetObject().Parent();
        // The given source is the first of the ring, so a count of 5 makes four copies.
        for (int32_t i = 1; i < soundAudioCount; ++i) {
            const Ref<SceneObject> copy = engine::Instantiate(Ref<SceneObject>{audioSource->GetObject()}, parent);
            _audios.push_back(copy->GetComponent<engine::AudioSource>());
        }
        return;
    }
    for (int32_t i = 0; i < soundAudioCount; ++i) {
        const Ref<engine::AudioSource> made = GetObject().AddComponent<engine::AudioSource>();
        SoundManager::Instance()->SetGroup(ZANTO::SOUND_CATEGORY::effect_vol, made);
        _audios.push_back(made);
    }
}

void BattleEarSoundController::Clear()
{
    if (_audios.empty() || soundAudioCount <= 0)
        return;
    // The sources are stopped but stay in the ring, ready for the next shot.
    for (const Ref<engine::AudioSource>& source : _audios) {
        if (source)
            source->Stop();
    }
}

void BattleEarSoundController::OnLateFrame()
{
    if (!soundListenerTransform)
        return;
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!_targetListener) {
        if (camera) {
            soundListenerTransform->SetPosition(camera->GetObject().Position());
            soundListenerTransform->SetRotation(camera->GetObject().Rotation());
        }
        return;
    }
    soundListenerTransform->SetPosition(_targetListener->Position());
    // The position still comes from the target; the rotation decides on which side a shot is
    // heard.
    if (!useCameraDirection)
        soundListenerTransform->SetRotation(_targetListener->Rotation());
    else if (camera)
        soundListenerTransform->SetRotation(camera->GetObject().Rotation());
}

void BattleEarSoundController::PlayEarSound(const engine::Ray& lay)
{
    if (_audios.empty() || !soundListenerTransform)
        return;
    const Vec3 ear = soundListenerTransform->Position();
    if (MathUtil::DistanceToLineSqr(lay, ear) > _soundCatchRadius)
        return;
    Vec3 nearest = MathUtil::NearestPointOnLine(lay.origin, lay.direction, ear);
    // The index moves on before use: with 5 sources the order is 1, 2, 3, 4, 0, so a new shot need
    // not cut off the last. `soundAudioCount` must not grow after Prepare, or `at` throws.
    _nowAudioIndex = _nowAudioIndex + 1 < soundAudioCount ? _nowAudioIndex + 1 : 0;
    // The point keeps its place relative to the listener: one to the right of the ear ends up to
    // the right of the camera. Without a camera it stays where the shot passed.
    if (const Ref<engine::Camera> camera = engine::Camera::Main())
        nearest = camera->GetObject().ToWorld(soundListenerTransform->ToLocal(nearest));
    const Ref<engine::AudioSource>& source = _audios.at(static_cast<size_t>(_nowAudioIndex));
    if (!source)
        return;
    source->GetObject().SetPosition(nearest);
    source->PlayOneShot(soundDefaultClip.Get());
}
