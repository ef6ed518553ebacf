/*
 * Plays a cut-scene as a row of skeleton animations. A controller collects its child objects as
 * steps and shows them one at a time; a step runs through its own animations and then calls the
 * controller's EndAnimation, which starts the next step or raises endEvent. Events inside an
 * animation reach HandleEvent, which has the controller play a sound or supply a caption that then
 * follows a bone. The two concrete controllers differ in where their sound clips come from: a list
 * of assets or asset bundles.
 */
#include "modes/story/skeletal_animation_controller.h"

#include "core/debug.h"
#include "core/object_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table_classified.h"
#include "data/master/rows/story.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/story_tables.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "modes/story/story_dialogue.h"
#include "ui/widgets.h"

ENGINE_REGISTER(SkeletalAnimationExtention, Play, Pause, Skip)
ENGINE_REGISTER(SkeletalAnimationControllerBase, Init, Play, Pause, Skip, EndAnimation)
ENGINE_REGISTER(SkeletalAnimationController, Init, Play, Pause, Skip, EndAnimation)
ENGINE_REGISTER(SkeletalAnimationControllerLocalization, Init, Play, Pause, Skip, EndAnimation)

namespace {

// Turns table colours of 0 to 255 into the 0 to 1 that labels are given: 51 becomes 0.2.
constexpr float kColorScale = 255.0f;

/// The style of a caption: from the master tables when they are loaded, else from the table that the game reads
/// before them.
Shared<MasterData::MasterCutSceneDialogueInfo> FindDialogueInfo(const std::string& key)
{
    if (const auto* found = MasterTableClassified::Instance()->master_cutscene_dialogue_dic.Find(key))
        return *found;
    const Shared<DialogueTable>& table = CSVManager::Instance()->dialogueTable;
    return table ? table->GetInfo(key) : nullptr;
}

} // namespace

// A step.

void SkeletalAnimationExtention::Init(const Ref<SkeletalAnimationControllerBase>& controller)
{
    owner = controller;
    animations.clear();
    dialogueTransforms.clear();
    // The list holds plain pointers into Data(), valid only while that skeleton data stays in
    // place. Init has to run again if it is replaced.
    for (const engine::SkeletonData::Animation& animation : Data().animations)
        animations.push_back(&animation);
    // Init may run more than once on the same step. Removing the handler first leaves a single
    // subscription; a second one would play sounds and spawn captions twice.
    onEvent.Remove(this, &SkeletalAnimationExtention::HandleEvent);
    onEvent.Add(this, &SkeletalAnimationExtention::HandleEvent);
    pause = true;
}

void SkeletalAnimationExtention::Play()
{
    // The bounds check also covers a step without animations. Calling this after a pause starts
    // the current animation over, since the clock goes back to 0 while the index stays.
    if (currentAnimIndex < int(animations.size()))
        SetAnimation(0, animations[size_t(currentAnimIndex)]->name, false);
    playedTime = 0;
    pause = false;
}

void SkeletalAnimationExtention::TimedUpdate(float seconds)
{
    // Scaling here keeps playedTime in animation time: at speed 2 a frame of 0.1 seconds adds 0.2,
    // so it can be compared with the duration directly.
    _Update(seconds * playSpeed);
}

void SkeletalAnimationExtention::_Update(float seconds)
{
    if (pause || animations.empty())
        return;
    // The skeleton moves first, so that the captions below take up this frame's bone positions.
    Advance(seconds);
    playedTime += seconds;
    UpdateDialaugeTransform();
    if (playedTime < animations[size_t(currentAnimIndex)]->duration)
        return;
    // Time beyond the end is dropped: reaching 1.05 in an animation of 1.0 starts the next one at
    // 0.
    playedTime = 0;
    ++currentAnimIndex;
    if (currentAnimIndex < int(animations.size())) {
        if (releaseCallback)
            releaseCallback();
        // Captions of the finished animation leave the list and so stop following their bones.
        dialogueTransforms.clear();
        SetAnimation(0, animations[size_t(currentAnimIndex)]->name, false);
        return;
    }
    // Pausing and rewinding come before the call to the owner. If the owner started this same step
    // again, doing them afterwards would halt it.
    pause = true;
    currentAnimIndex = 0;
    if (owner)
        owner->EndAnimation();
}

void SkeletalAnimationExtention::Skip()
{
    if (animations.empty())
        return;
    const float duration = animations[size_t(currentAnimIndex)]->duration;
    const float remaining = duration - playedTime;
    // With a duration of 4 and 1.5 played, the clock is set to 4 and _Update adds the remaining
    // 2.5, so the end test passes whatever the rounding. playSpeed is left out because the
    // remainder is already animation time.
    playedTime = duration;
    _Update(remaining);
}

void SkeletalAnimationExtention::HandleEvent(int /*trackIndex*/, const engine::SkeletonEvent& event)
{
    // The event's number selects the kind. Its string is the clip name for a sound; for a caption
    // it is at once the bone's name, the style key and the text key.
    switch (eEventType(event.intValue)) {
    case eEventType::Sound:
        if (!owner || !owner->PlaySound(SkeletalAnimationControllerBase::SoundKey(event.stringValue)))
            Debug::Log("Can't find this sound file " + event.stringValue);
        return;
    case eEventType::Dialogue: {
        const engine::SkeletonBone* bone = FindBone(event.stringValue);
        if (!bone)
            Debug::Log("Can't find this bone " + event.stringValue);
        const Shared<MasterData::MasterCutSceneDialogueInfo> info = FindDialogueInfo(event.stringValue);
        if (!info) {
            Debug::Log("Can't find this dialogueInfo " + event.stringValue);
            return;
        }
        // A missing bone is only acted on here, after the style lookup, so that one event can log
        // both problems. Leaving before GetDialogue avoids spawning a caption that could not be
        // placed.
        if (!bone || !owner)
            return;
        const Ref<StoryDialogue> caption = owner->GetDialogue();
        if (!caption) {
            // A sequence shown without a caption template, as the victory popup's: there is nowhere to write.
            Debug::Log("No caption template for " + event.stringValue);
            return;
        }
        caption->SetLabelValue(int(info->DialogueWidth), int(info->DialogueHeight), int(info->FontSize),
                               float(info->FontRed) / kColorScale, float(info->FontGreen) / kColorScale,
                               float(info->FontBlue) / kColorScale, 1, Localize(event.stringValue));
        caption->SetValue(info->Duration, info->FadeinTime, info->FadeOutTime);
        dialogueTransforms.push_back({event.stringValue, Ref<SceneObject>{caption->GetObject()}});
        // Places the new caption at once; otherwise it would stay where it was spawned until the
        // next update.
        UpdateDialaugeTransform();
        return;
    }
    default: return;
    }
}

void SkeletalAnimationExtention::UpdateDialaugeTransform()
{
    // Mirroring on one axis reverses the sense of rotation, and mirroring on both restores it: a
    // bone at 30 degrees tilts its caption by 30 with no flip or two, and by -30 with one.
    const float sign = FlipX() == FlipY() ? 1.0f : -1.0f;
    for (const DialogueTransform& entry : dialogueTransforms) {
        const engine::SkeletonBone* bone = FindBone(entry.bone);
        if (!bone || !entry.label)
            continue;
        SceneObject& label = *entry.label;
        const Vec3 at{bone->position.x, bone->position.y, 0};
        // A direct child shares this object's space, so the bone's position serves as its local
        // one. Elsewhere the position is converted to world space and the object's own tilt is
        // added: an object at 10 degrees and a bone at 30 give 40.
        if (label.Parent().Get() == &GetObject()) {
            const Vec3 angles = engine::ToEuler(GetObject().LocalRotation());
            label.SetLocalPosition(at);
            label.SetLocalRotation(engine::FromEuler({angles.x, angles.y, sign * bone->rotation}));
        } else {
            const Vec3 angles = engine::ToEuler(GetObject().Rotation());
            label.SetPosition(GetObject().ToWorld(at));
            label.SetRotation(engine::FromEuler({angles.x, angles.y, angles.z + sign * bone->rotation}));
        }
        label.SetLocalScale({bone->scale.x, bone->scale.y, 1});
    }
}

// The controllers.

void SkeletalAnimationControllerBase::OnCreate()
{
    if (!soundPlayer)
        soundPlayer = GetComponent<engine::AudioSource>();
}

void SkeletalAnimationControllerBase::OnActivate()
{
    // Clearing the flag makes the localized controller load its clips again the next time it
    // arranges its data.
    _Arranged = false;
    Play();
}

void SkeletalAnimationControllerBase::Play()
{
    if (!currentAnimation)
        return;
    currentAnimation->GetObject().SetActive(true);
    currentAnimation->Play();
    // Each step keeps a speed of its own, so the controller's has to be handed over whenever a
    // step starts.
    currentAnimation->SetPlaySpeed(playSpeed);
}

void SkeletalAnimationControllerBase::SetPlaySpeed(float speed)
{
    // Stored even without a current step, because Play and EndAnimation pass it on to the steps
    // they start.
    playSpeed = speed;
    if (currentAnimation)
        currentAnimation->SetPlaySpeed(speed);
}

void SkeletalAnimationControllerBase::Pause()
{
    if (currentAnimation)
        currentAnimation->Pause();
}

void SkeletalAnimationControllerBase::Skip()
{
    if (currentAnimation)
        currentAnimation->Skip();
}

// Gives null without a template, when the pool supplies nothing, or when the spawned element has
// no StoryDialogue, so callers must check the result.
Ref<StoryDialogue> SkeletalAnimationControllerBase::GetDialogue()
{
    if (!dialogueTemplate)
        return nullptr;
    const Ref<zqObjectPoolElement> element = zqObjectPoolManager::Instance()->Spawn(dialogueTemplate);
    return element ? element->GetComponent<StoryDialogue>() : nullptr;
}

bool SkeletalAnimationControllerBase::PlaySound(int32_t id)
{
    const auto clip = sounds.find(id);
    if (clip == sounds.end() || !soundPlayer)
        return false;
    soundPlayer->PlayOneShot(clip->second);
    return true;
}

void SkeletalAnimationControllerBase::EndAnimation()
{
    const Ref<SkeletalAnimationExtention> next = GetNextAnimaion();
    // Returning before the deactivation below leaves the last step visible on its final pose while
    // endEvent is handled.
    if (!next) {
        endEvent.Raise();
        return;
    }
    if (currentAnimation)
        currentAnimation->GetObject().SetActive(false);
    currentAnimation = next;
    next->GetObject().SetActive(true);
    next->Play();
    next->SetPlaySpeed(playSpeed);
}

Ref<SkeletalAnimationExtention> SkeletalAnimationControllerBase::GetNextAnimaion()
{
    // Moves on before reading: with the index at 0, the first call returns the second step.
    ++currentPlayingIndex;
    return currentPlayingIndex < int(animations.size()) ? animations[size_t(currentPlayingIndex)] : nullptr;
}

int32_t SkeletalAnimationControllerBase::SoundKey(std::string_view name)
{
    // FNV-1a: stable from run to run, unlike the standard hash.
    uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return int32_t(hash);
}

void SkeletalAnimationControllerBase::_AddSound(const Shared<engine::SoundClip>& clip)
{
    // The first clip of a name is the one that plays.
    if (clip)
        sounds.try_emplace(SoundKey(clip->Name()), clip);
}

// Steps play in the order of the child objects; children without the step component are passed
// over and take no index. All are hidden here, and Play or EndAnimation shows the one whose turn
// it is.
void SkeletalAnimationControllerBase::_ArrangeSteps()
{
    animations.clear();
    for (const Ref<SceneObject>& child : GetObject().Children()) {
        const Ref<SkeletalAnimationExtention> step = child->GetComponent<SkeletalAnimationExtention>();
        if (!step)
            continue;
        child->SetActive(false);
        step->Init(Ref<SkeletalAnimationControllerBase>{*this});
        animations.push_back(step);
    }
    // The playing index is not reset, so arranging again returns to the step already reached. With
    // no steps, or an index past the last, currentAnimation stays as it was.
    if (!animations.empty() && currentPlayingIndex < int(animations.size()))
        currentAnimation = animations[size_t(currentPlayingIndex)];
}

void SkeletalAnimationController::_ArrangeAnimationData()
{
    sounds.clear();
    for (const engine::Asset<engine::SoundClip>& clip : clips)
        _AddSound(clip.Get());
    _ArrangeSteps();
    if (!animator)
        animator = GetComponent<engine::Animator>();
    // Lets the animator run on while the game's time scale is 0 or slowed.
    if (animator)
        animator->ignoreTimeScale = true;
}

void SkeletalAnimationController::Play()
{
    // Steps take precedence; a sequence without them is played by the animator's main state
    // instead.
    if (CurrentAnimation()) {
        SkeletalAnimationControllerBase::Play();
        return;
    }
    SetActive(true);
    if (animator)
        animator->Play(animator->MainState());
}

void SkeletalAnimationControllerLocalization::_ArrangeAnimationData()
{
    // The flag guards only the loading of clips, which happens once per activation. The steps are
    // arranged on every call.
    if (!_Arranged) {
        _Arranged = true;
        sounds.clear();
        // A damaged clip is left out: its events say that the sound is missing.
        for (const SkeletalAnimationAudioClipData& entry : clipData)
            _AddSound(ResourceManager::Instance()->TryLoadAssetFromAssetBundle<engine::SoundClip>(
                entry.localBundleName, entry.clipAssetName, LoadedAssetType::CommonAsset));
    }
    _ArrangeSteps();
}
