#pragma once

#include "core/prelude.h"
#include "engine/anim/skeleton.h"

#include <unordered_map>

namespace engine {
class Animator;
class AudioSource;
class SoundClip;
} // namespace engine

class SkeletalAnimationControllerBase;
class StoryDialogue;

/// One step of a skeletal sequence: a skeleton whose animations play one after another in their stored order, on
/// real time times its play speed. Its events play sounds and pop captions that follow a bone.
class SkeletalAnimationExtention : public engine::SkeletonAnimation {
public:
    /// The integer of an animation event.
    enum class eEventType { Sound = 1, Dialogue = 2 };

    /// Takes the skeleton's animations and waits, paused, for `Play`.
    void Init(const Ref<SkeletalAnimationControllerBase>& owner);
    void Play();
    /// Pauses, or goes on.
    void Pause() { pause = !pause; }
    /// Ends the current animation at once.
    void Skip();
    void SetPlaySpeed(float speed) { playSpeed = speed; }
    bool IsPaused() const { return pause; }

protected:
    void TimedUpdate(float seconds) override;

private:
    float PlaySpeed() const { return playSpeed; }

    void HandleEvent(int trackIndex, const engine::SkeletonEvent& event);
    /// Keeps each caption on its bone.
    void UpdateDialaugeTransform();
    void _Update(float seconds);

    struct DialogueTransform {
        std::string bone;
        Ref<SceneObject> label;
    };

    bool pause = true;
    float playedTime = 0;
    float playSpeed = 1;
    int currentAnimIndex = 0;
    Ref<SkeletalAnimationControllerBase> owner;
    std::vector<const engine::SkeletonData::Animation*> animations;
    std::vector<DialogueTransform> dialogueTransforms;
    /// When the step goes on to its next animation.
    Callback<> releaseCallback;

    ENGINE_COMPONENT(SkeletalAnimationExtention, SkeletonAnimation)
};

/// Plays the steps under its object one after another, each once, and then tells `endEvent`. A sequence plays once:
/// whoever shows it again makes a new copy.
class SkeletalAnimationControllerBase : public Component {
public:
    /// Gathers the steps.
    void Init() { _ArrangeAnimationData(); }
    /// Starts the current step with the controller's speed.
    virtual void Play();
    /// Pauses the current step, or lets it go on.
    void Pause();
    void Skip();

    /// A caption from the pool of the dialogue template; empty without one.
    Ref<StoryDialogue> GetDialogue();
    /// False when there is no such clip or nothing to play it on.
    bool PlaySound(int32_t id);
    /// The current step has ended: the next one starts, or the sequence is over.
    void EndAnimation();

    /// The key of a clip in `sounds`, and of a sound event's text.
    static int32_t SoundKey(std::string_view name);

    Ref<SkeletalAnimationExtention> CurrentAnimation() const { return currentAnimation; }

    /// After the last step.
    Event<> endEvent;
    /// The captions' template, handed over by whoever shows the sequence.
    Ref<SceneObject> dialogueTemplate;

protected:
    virtual void _ArrangeAnimationData() {}
    /// Steps 2 and 3 of every arranging: the children's steps, in order.
    void _ArrangeSteps();
    void _AddSound(const Shared<engine::SoundClip>& clip);

    void OnCreate() override;
    void OnActivate() override;

    OptionalRef<engine::AudioSource> soundPlayer;
    std::vector<Ref<SkeletalAnimationExtention>> animations;
    std::unordered_map<int32_t, Shared<engine::SoundClip>> sounds;
    int currentPlayingIndex = 0;
    Ref<SkeletalAnimationExtention> currentAnimation;
    float playSpeed = 1;
    bool _Arranged = false;

private:
    void SetPlaySpeed(float speed);
    float PlaySpeed() const { return playSpeed; }

    Ref<SkeletalAnimationExtention> GetNextAnimaion();

    ENGINE_COMPONENT(SkeletalAnimationControllerBase, Component, soundPlayer)
};

/// A sequence with its sounds set in the layout. Without steps of its own it plays its object's animator instead,
/// in real time: the count-downs and victory dances, which go on while the battle stands still.
class SkeletalAnimationController : public SkeletalAnimationControllerBase {
public:
    void Play() override;

    std::vector<engine::Asset<engine::SoundClip>> clips;
    OptionalRef<engine::Animator> animator;

protected:
    void _ArrangeAnimationData() override;

    ENGINE_COMPONENT(SkeletalAnimationController, SkeletalAnimationControllerBase, clips, animator)
};

/// A voice clip kept in the bundle of a language.
struct SkeletalAnimationAudioClipData {
    std::string localBundleName;
    std::string clipAssetName;

    ENGINE_RECORD(SkeletalAnimationAudioClipData, localBundleName, clipAssetName)
};

/// A sequence whose voices come from the player's language, loaded once each time it is shown.
class SkeletalAnimationControllerLocalization : public SkeletalAnimationControllerBase {
public:
    std::vector<SkeletalAnimationAudioClipData> clipData;

protected:
    void _ArrangeAnimationData() override;

    ENGINE_COMPONENT(SkeletalAnimationControllerLocalization, SkeletalAnimationControllerBase, clipData)
};
