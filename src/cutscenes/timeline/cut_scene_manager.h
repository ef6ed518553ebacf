#pragma once

#include "cutscenes/timeline/cut_scene_actor.h"
#include "engine/scene/method_call.h"

/// One entry of a timeline: at `time` seconds after the start its actor plays on `objectTarget`. With a pivot, the
/// actor is a template, copied under the pivot when the timeline is prepared.
struct CutScenePlay {
    /// Negative: played as the timeline's object becomes active, before the run starts.
    float time = 0;
    OptionalRef<SceneObject> pivotStart;
    OptionalRef<CutSceneActor> actor;
    OptionalRef<SceneObject> objectTarget;
    OptionalRef<CutSceneActor> loadedActor;
    bool isTemplateActor = false;

    void Prepare();
    void Play();
    void Stop();
    /// Destroys the copy that Prepare made.
    void Clear();

    ENGINE_RECORD(CutScenePlay, time, pivotStart, actor, objectTarget, loadedActor, isTemplateActor)
};

/// Orders entries by time, earliest first.
struct CutScenePlayComparer {
    bool operator()(const CutScenePlay& a, const CutScenePlay& b) const { return a.time < b.time; }
};

/// Plays a screen's short animated sequence: a timeline of entries, each an actor played at its time, one entry a
/// frame at most. It starts when its object becomes active, unless it waits to be played by hand.
class CutSceneManager : public Component {
public:
    /// Sorts the entries by time and prepares their actors.
    void Init();
    void Clear();
    /// Plays the entries whose time is negative, in order.
    void PrePlay();
    /// Starts a run; entries of negative time are skipped, as PrePlay is theirs.
    void PlayCutscene();
    /// The run stops where it is, and the actors keep their state.
    void StopCutscene();

    /// Puts `origin` under `target`, on its origin, unturned and of unit scale.
    static void AttachObject(const Ref<SceneObject>& origin, const Ref<SceneObject>& target);

    std::vector<CutScenePlay> playList;
    bool manualPlay = false;
    /// Real time rather than the game's fixed-step time.
    bool useUnscaledTime = false;
    /// After the last entry of each run.
    std::vector<engine::MethodCall> onEnd;

    float startTime = 0;

private:
    void OnCreate() override { Init(); }
    void OnActivate() override;
    void OnDeactivate() override;

    Routine _Play();
    float _Clock() const;

    std::vector<CutScenePlay> sortedPlayList;

    ENGINE_COMPONENT(CutSceneManager, Component, playList, manualPlay, useUnscaledTime, onEnd)
};
