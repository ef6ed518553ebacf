/*
 * Implements the single effects that a timeline entry can trigger, each through Play. Some act on
 * the entry's target, others on the pivot, and the move actor uses both: it reads the target's
 * position and moves the pivot. Actors that need a starting value or a copy of their own get it in
 * Prepare, so that must run before Play. Effects that last run as routines, one step a frame.
 */
#include "cutscenes/timeline/cut_scene_actors.h"

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(CutSceneActorObjectEnabler)
ENGINE_REGISTER(CutSceneActorButtonEnabler)
ENGINE_REGISTER(CutSceneActorObjectMove)
ENGINE_REGISTER(CutSceneActorObjectPositionInit)
ENGINE_REGISTER(CutSceneActorParticle)
ENGINE_REGISTER(CutSceneActorScaleAnimation)
ENGINE_REGISTER(CutSceneActorSendMessage)
ENGINE_REGISTER(CutScenePlaySoundClip)
ENGINE_REGISTER(CutSceneActorConditionChecker)

namespace {

/// The node that an actor moves: the object it hangs under.
SceneObject& PivotOf(const Component& actor)
{
    // An actor with no parent is its own pivot, so callers always get a node. For a copy made by
    // the condition checker, the pivot is the checker's own object.
    const Ref<SceneObject> parent = actor.GetObject().Parent();
    return parent ? *parent : actor.GetObject();
}

} // namespace

void CutSceneActorObjectEnabler::Play(const OptionalRef<SceneObject>& target)
{
    if (target)
        target->SetActive(onOff);
}

void CutSceneActorButtonEnabler::Play(const OptionalRef<SceneObject>& target)
{
    if (!target)
        return;
    if (const Ref<engine::Button> button = target->GetComponent<engine::Button>())
        button->SetIsEnabled(onOff);
}

void CutSceneActorObjectMove::Play(const OptionalRef<SceneObject>& target)
{
    // The destination is read once, here; a target that moves afterwards is not followed.
    if (target)
        StartRoutine(_Move(target->Position()), "_Move");
}

Routine CutSceneActorObjectMove::_Move(Vec3 to)
{
    for (auto steps = PluginUtil::MoveTo(Ref<SceneObject>{PivotOf(*this)}, to, timeDuration); steps();)
        co_await engine::NextFrame();
}

void CutSceneActorObjectPositionInit::Prepare()
{
    // Replaces whatever value the field was set up with. The actor must already hang under its
    // final parent, since the position is read from there.
    originPosition = PivotOf(*this).LocalPosition();
}

void CutSceneActorObjectPositionInit::Play(const OptionalRef<SceneObject>& /*target*/)
{
    PivotOf(*this).SetLocalPosition(originPosition);
}

void CutSceneActorParticle::Prepare()
{
    if (!particle)
        return;
    loadedParticle = engine::Instantiate(Ref<engine::ParticleSystem>{particle}, Ref<SceneObject>{GetObject()});
    loadedParticle->GetObject().ResetLocalTransform();
    // Keeps the copy quiet until Play, even if its particle system is set to start by itself.
    loadedParticle->Stop();
}

void CutSceneActorParticle::Play(const OptionalRef<SceneObject>& /*target*/)
{
    // Empty when no particle was set or Prepare has not run; Play and Stop then do nothing.
    if (!loadedParticle)
        return;
    loadedParticle->Play();
    if (duration > 0)
        CallAfter(duration, &CutSceneActorParticle::Stop);
}

void CutSceneActorParticle::Stop()
{
    if (loadedParticle)
        loadedParticle->Stop();
}

void CutSceneActorScaleAnimation::Prepare()
{
    originScale = PivotOf(*this).LocalScale();
}

void CutSceneActorScaleAnimation::Play(const OptionalRef<SceneObject>& /*target*/)
{
    StartRoutine(_Animate(), "_Animate");
}

Routine CutSceneActorScaleAnimation::_Animate()
{
    SceneObject& pivot = PivotOf(*this);
    // The pivot is looked up once for the whole run, so hanging the actor elsewhere midway doesn't
    // change which node is scaled.
    const Ref<SceneObject> keep{pivot};
    for (auto steps = PluginUtil::RepeatEnumerator(static_cast<float>(countCycle), timeDuration, animType);
         const std::optional<float> t = steps();) {
        // Blends between the two scales: t = 0 gives originScale and t = 1 gives scale. From 1 to
        // 2 with t = 0.25, that is 1 * 0.75 + 2 * 0.25 = 1.25.
        keep->SetLocalScale(originScale * (1 - *t) + scale * *t);
        co_await engine::NextFrame();
    }
    // The last step need not land on t = 0, so the starting scale is set outright. A routine
    // stopped midway doesn't get here and leaves the pivot at its current scale.
    keep->SetLocalScale(originScale);
}

void CutSceneActorSendMessage::Play(const OptionalRef<SceneObject>& target)
{
    if (target)
        target->Send(nameMethod);
}

void CutScenePlaySoundClip::Play(const OptionalRef<SceneObject>& /*target*/)
{
    if (audioClip)
        SoundManager::Instance()->PlayEffSoundClip(audioClip.Get());
}

void CutSceneActorConditionChecker::Prepare()
{
    loadedActorList.clear();
    for (const ActorCondition& condition : conditionList) {
        // The first entry with an actor wins a duplicated key. An entry without an actor doesn't
        // claim its key, so a later one with the same key can still fill it.
        if (!condition.actor || loadedActorList.contains(condition.key))
            continue;
        const Ref<CutSceneActor> loaded =
            engine::Instantiate(Ref<CutSceneActor>{condition.actor}, Ref<SceneObject>{GetObject()});
        loaded->Prepare();
        // Copies stay inactive until Play picks one by the target's key.
        loaded->SetActive(false);
        loadedActorList.Add(condition.key, loaded);
    }
}

void CutSceneActorConditionChecker::Play(const OptionalRef<SceneObject>& target)
{
    if (!target)
        return;
    const Ref<CutSceneActorConditionData> condition = target->GetComponent<CutSceneActorConditionData>();
    if (!condition)
        return;
    // An unknown key plays nothing. An actor picked by an earlier Play is not stopped here; it
    // stays active until Stop.
    const Ref<CutSceneActor>* actor = loadedActorList.Find(condition->conditionKey);
    if (!actor || !*actor)
        return;
    (*actor)->SetActive(true);
    (*actor)->Play(target);
}

void CutSceneActorConditionChecker::Stop()
{
    // No record is kept of which actors have played, so all copies are stopped, including those
    // that never ran.
    for (const auto& [key, actor] : loadedActorList) {
        if (actor) {
            actor->Stop();
            actor->SetActive(false);
        }
    }
}
