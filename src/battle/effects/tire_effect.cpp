/*
 * Runs a tyre's rolling effect, drift smoke, skid trail and sound. OnFixedStep watches the owner's
 * ground material; when it changes, _ResetEffect draws new entries from BattleParticleManager for
 * rolling and for drifting, and _PlaySound starts the rolling sound. Drift sets a timer back to
 * zero and shows smoke and trail, and OnFixedStep takes them away once the timer passes
 * driftEffectShowTime, so a lasting drift needs repeated calls. Each TireEffectObject keeps one
 * copy per particle name and remembers the current one in nowEff, which the placing and sound
 * methods read.
 */
#include "battle/effects/tire_effect.h"

#include "battle/units/cars/unit_car.h"
#include "core/object_pool.h"
#include "engine/audio/audio_source.h"
#include "engine/base/borrowed_list.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(TireEffect)

namespace {

/// A skid mark's pool is made at once and never grows.
constexpr ObjectPoolData kTrailPool{32, false, 1};

/// Every particle system of the object and below, started or stopped.
void Run(SceneObject& object, bool play)
{
    // Asked at every fixed step, so the list is borrowed and keeps its room.
    engine::BorrowedList<Ref<engine::ParticleSystem>> systems;
    object.GetComponentsInChildren(*systems, true);
    for (const Ref<engine::ParticleSystem>& system : *systems) {
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

} // namespace

Shared<ParticleObject> TireEffectObject::GetNowEff(const Shared<ParticleObject>& entry)
{
    // Copies are reused by name, so templates that share a name share the first copy made. Both
    // branches end in DeactivateAll, which plays the chosen copy and stops the others.
    if (entry && entry->particle && effs.contains(entry->particle->name))
        nowEff = DeactivateAll(entry->particle->name);
    else
        nowEff = _CreateEff(entry);
    return nowEff;
}

Shared<ParticleObject> TireEffectObject::_CreateEff(const Shared<ParticleObject>& entry)
{
    // There is nothing to copy, but the copies already made still have to be stopped.
    if (!entry || !entry->particle)
        return DeactivateAll(std::string{});
    const Ref<SceneObject> copy = engine::Instantiate(Ref<SceneObject>{entry->particle});
    // The name is the key that GetNowEff looks up from the template, so the copy must carry the
    // same one.
    copy->name = entry->particle->name;
    // The new record points to the copy rather than the template but keeps the entry's clips, so
    // nowEff serves both placement and sound.
    effs[copy->name] = Make<ParticleObject>(copy, entry->soundClip, entry->startClip);
    return DeactivateAll(copy->name);
}

Shared<ParticleObject> TireEffectObject::DeactivateAll(const std::string& exceptEff)
{
    Shared<ParticleObject> shown;
    for (const auto& [name, instance] : effs) {
        if (!instance->particle)
            continue;
        const bool keep = name == exceptEff;
        Run(*instance->particle, keep);
        if (keep)
            shown = instance;
    }
    return shown;
}

// Leaves nowEff as it is, so that Drift can show the same smoke again.
void TireEffectObject::DeactivateAll()
{
    for (const auto& [name, instance] : effs) {
        if (instance->particle)
            Run(*instance->particle, false);
    }
}

void TireEffect::OnCreate()
{
    // The source sits on the parent, so tyres under the same parent share it.
    const Ref<SceneObject> parent = GetObject().Parent();
    audioSource = parent ? parent->GetComponent<engine::AudioSource>() : nullptr;
    if (audioSource)
        SoundManager::Instance()->SetGroup(ZANTO::SOUND_CATEGORY::effect_vol, audioSource);
}

void TireEffect::OnFirstFrame()
{
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer)
        meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
    // Half the height of the bounds serves as the radius: 0.6 high gives 0.3. It is measured once,
    // and without a renderer it is 0, which puts the contact point at the tyre's centre.
    tireSize = meshRenderer ? meshRenderer->WorldBounds().Size().y / 2 : 0;
    curDriftEffectShowTime = 0;
    const Ref<zqObjectPoolManager> pools = zqObjectPoolManager::Instance();
    // Tyres can share a template; the first one makes the pool and the others find it there.
    if (driftTrailEffTemplate && !pools->IsAlreadyPool(driftTrailEffTemplate))
        pools->CreatePool(driftTrailEffTemplate, kTrailPool);
}

Vec3 TireEffect::ContactPoint() const
{
    return GetObject().Position() - engine::kUp * tireSize;
}

void TireEffect::OnFixedStep()
{
    curDriftEffectShowTime += Time::FixedDelta();
    // While the material is NONE the effects of the last surface go on, and coming back to that
    // same surface restarts nothing.
    if (Owner && Owner->groundMaterial != MATERIAL_TYPE::NONE && Owner->groundMaterial != groundMaterialTypeOld) {
        // Stored first because _ResetEffect draws by this field. The sound comes last because it
        // reads the entry that _ResetEffect(false) has just chosen.
        groundMaterialTypeOld = Owner->groundMaterial;
        _ResetEffect(false);
        _ResetEffect(true);
        _PlaySound(false);
    }
    // Checked after the ground change: _ResetEffect(true) also activates the smoke of a tyre that
    // is not drifting, and this hides it again in the same step.
    if (curDriftEffectShowTime > driftEffectShowTime) {
        if (driftTrailEff) {
            driftTrailEff->Despawn();
            // The element belongs to the pool again, so the handle is dropped. An empty handle
            // also tells Drift to spawn a new trail and start the skid sound.
            driftTrailEff = nullptr;
        }
        const Shared<ParticleObject>& smoke = driftSmokeEff_.nowEff;
        // The active check makes this run once per drift instead of at every step after the time
        // is up.
        if (smoke && smoke->particle && smoke->particle->IsActiveSelf()) {
            smoke->particle->SetActive(false);
            driftSmokeEff_.DeactivateAll();
        }
    }
}

void TireEffect::_ResetEffect(bool drift)
{
    const EFFECT_ACTION_TYPE action =
        drift ? (frontTire ? EFFECT_ACTION_TYPE::DRITF_TIRE_F : EFFECT_ACTION_TYPE::DRITF_TIRE_B)
              : (frontTire ? EFFECT_ACTION_TYPE::RUN_TIRE_F : EFFECT_ACTION_TYPE::RUN_TIRE_B);
    TireEffectObject& kind = drift ? driftSmokeEff_ : runEff_;
    const Shared<ParticleObject> instance =
        kind.GetNowEff(BattleParticleManager::Instance()->GetRandom(action, groundMaterialTypeOld));
    if (!instance || !instance->particle) {
        kind.DeactivateAll();
        return;
    }
    SceneObject& object = *instance->particle;
    // Hung on the tyre's parent, so the tyre's own rotation does not turn the effect. The tyre's
    // own movement does not carry it either, which is why UpdateEffPosition places it again.
    object.SetParent(GetObject().Parent(), SceneObject::Keep::WorldPlacement);
    object.SetLocalRotation({1, 0, 0, 0});
    object.SetPosition(ContactPoint());
    object.SetActive(true);
}

void TireEffect::_Place(const Shared<ParticleObject>& instance) const
{
    if (instance && instance->particle)
        instance->particle->SetPosition(ContactPoint());
}

void TireEffect::Drift()
{
    curDriftEffectShowTime = 0;
    const Shared<ParticleObject>& smoke = driftSmokeEff_.nowEff;
    if (smoke && smoke->particle && !smoke->particle->IsActiveSelf()) {
        smoke->particle->SetActive(true);
        _Place(smoke);
    }
    if (!driftTrailEffTemplate)
        return;
    // No trail in hand means that a new drift begins, and the skid sound starts here. Later calls
    // of the same drift just move the trail.
    if (!driftTrailEff) {
        driftTrailEff = zqObjectPoolManager::Instance()->Spawn(driftTrailEffTemplate);
        if (driftTrailEff)
            driftTrailEff->GetObject().SetPosition(ContactPoint());
        _PlaySound(true);
    } else {
        driftTrailEff->GetObject().SetPosition(ContactPoint());
    }
}

void TireEffect::DriftEnd()
{
    // Ends the drift at the next fixed step rather than at once: with a limit of 0.5 and a step of
    // 0.02 the timer reaches 0.52 and passes the check.
    curDriftEffectShowTime = driftEffectShowTime;
}

void TireEffect::UpdateEffPosition()
{
    _Place(runEff_.nowEff);
    _Place(driftSmokeEff_.nowEff);
    if (driftTrailEff)
        driftTrailEff->GetObject().SetPosition(ContactPoint());
}

void TireEffect::_PlaySound(bool drift)
{
    if (!audioSource)
        return;
    // Set ahead of the returns below. When the new surface has no rolling entry, a running skid
    // routine is not stopped, and this flag is what ends it after its start clip.
    _isDrift = drift;
    if (drift) {
        if (driftSmokeEff_.nowEff) {
            // An earlier routine may still be waiting on its start clip and would then change the
            // clip under the new one.
            skidmarkSoundRoutine.Stop();
            skidmarkSoundRoutine = StartRoutine(_SkidSound(driftSmokeEff_.nowEff));
        }
        return;
    }
    const Shared<ParticleObject>& run = runEff_.nowEff;
    if (!run)
        return;
    // Stopped before the source is touched, or the routine could wake later and put its skid clip
    // over the rolling sound.
    skidmarkSoundRoutine.Stop();
    audioSource->loop = true;
    if (!run->soundClip) {
        audioSource->Stop();
        return;
    }
    audioSource->clip = run->soundClip;
    audioSource->Play();
}

// Plays the start clip once, waits out its length, then goes on to the loop clip; without a start
// clip it loops at once. The entry is taken by value so that it outlives the wait even if nowEff
// changes meanwhile.
Routine TireEffect::_SkidSound(Shared<ParticleObject> entry)
{
    engine::Asset<engine::SoundClip> clip = entry->startClip;
    if (clip) {
        audioSource->loop = false;
        audioSource->clip = clip;
        audioSource->Play();
        co_await engine::Seconds(clip->Length());
    }
    // The drift may have given way to the rolling sound during the wait.
    if (!_isDrift)
        co_return;
    if (entry->soundClip) {
        clip = entry->soundClip;
        audioSource->loop = true;
    }
    audioSource->clip = clip;
    audioSource->Play();
}
