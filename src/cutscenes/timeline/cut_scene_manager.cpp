/*
 * Runs a timeline of actors in order of time. Init copies the authored list, sorts the copy and
 * prepares its template actors; everything later works on that sorted copy. On activation, entries
 * of negative time play at once, and a routine then plays the rest as the chosen clock reaches
 * them. Deactivation stops the template copies, and Clear destroys them.
 */
#include "cutscenes/timeline/cut_scene_manager.h"

#include <algorithm>

ENGINE_REGISTER(CutSceneActor)
ENGINE_REGISTER(CutSceneActorConditionData)
ENGINE_REGISTER(CutSceneManager, PlayCutscene, StopCutscene)

void CutScenePlay::Prepare()
{
    isTemplateActor = static_cast<bool>(pivotStart);
    if (!isTemplateActor || !actor)
        return;
    loadedActor = engine::Instantiate(Ref<CutSceneActor>{actor}, pivotStart);
    // Attached before Prepare, because actors may record their pivot's position or scale there,
    // and the pivot is the parent they have at that moment.
    CutSceneManager::AttachObject(Ref<SceneObject>{loadedActor->GetObject()}, pivotStart);
    loadedActor->Prepare();
    loadedActor->SetActive(false);
}

void CutScenePlay::Play()
{
    if (isTemplateActor) {
        // A template entry whose copy is missing plays nothing; it doesn't fall back on the
        // template itself.
        if (!loadedActor)
            return;
        loadedActor->SetActive(true);
        loadedActor->Play(objectTarget);
    } else if (actor) {
        actor->Play(objectTarget);
    }
}

void CutScenePlay::Stop()
{
    // Actors used in place, without a pivot, are left as they are.
    if (isTemplateActor && loadedActor) {
        loadedActor->Stop();
        loadedActor->SetActive(false);
    }
}

void CutScenePlay::Clear()
{
    if (loadedActor)
        loadedActor->GetObject().Destroy();
    loadedActor = nullptr;
}

void CutSceneManager::Init()
{
    // Must come before the list is replaced: the old entries hold the references to their copies,
    // which would otherwise stay in the scene.
    Clear();
    sortedPlayList = playList;
    // Stable, so entries of equal time keep their authored order: times 0.5, -1, 0.5 become -1,
    // then the two 0.5 entries as listed.
    std::stable_sort(sortedPlayList.begin(), sortedPlayList.end(), CutScenePlayComparer{});
    for (CutScenePlay& entry : sortedPlayList)
        entry.Prepare();
}

void CutSceneManager::Clear()
{
    for (CutScenePlay& entry : sortedPlayList)
        entry.Clear();
}

void CutSceneManager::OnActivate()
{
    // Entries of negative time are held back too; whoever plays by hand has to call PrePlay to get
    // them.
    if (manualPlay)
        return;
    PrePlay();
    PlayCutscene();
}

void CutSceneManager::OnDeactivate()
{
    for (CutScenePlay& entry : sortedPlayList)
        entry.Stop();
}

void CutSceneManager::PrePlay()
{
    for (CutScenePlay& entry : sortedPlayList) {
        if (entry.time < 0)
            entry.Play();
    }
}

void CutSceneManager::PlayCutscene()
{
    StartRoutine(_Play(), "_Play");
}

void CutSceneManager::StopCutscene()
{
    StopAllRoutines();
}

void CutSceneManager::AttachObject(const Ref<SceneObject>& origin, const Ref<SceneObject>& target)
{
    // The parent is set first, since the local values below are relative to it.
    origin->SetParent(target);
    origin->SetLocalScale({1, 1, 1});
    origin->SetLocalRotation({1, 0, 0, 0});
    origin->SetLocalPosition({});
}

float CutSceneManager::_Clock() const
{
    return useUnscaledTime ? Time::RealNow() : Time::FixedNow();
}

Routine CutSceneManager::_Play()
{
    co_await engine::NextFrame();
    startTime = _Clock();
    // One entry a frame at most, and each takes a frame, even one that PrePlay has had.
    for (size_t i = 0; i < sortedPlayList.size(); ++i) {
        if (sortedPlayList[i].time >= 0) {
            // Times count from the start of the run, not from the previous entry, so a delay
            // doesn't add up. Three entries at time 0 play on three successive frames.
            while (_Clock() - startTime < sortedPlayList[i].time) {
                co_await engine::NextFrame();
                // Init may have put a shorter list in place during the wait, so the index is
                // checked before the loop condition reads the entry again.
                if (i >= sortedPlayList.size())
                    co_return;
            }
            sortedPlayList[i].Play();
        }
        co_await engine::NextFrame();
    }
    // Reached only when the run gets through its list; a stopped run calls none of these. An empty
    // list gets here after one frame.
    for (const engine::MethodCall& call : onEnd)
        call();
}
