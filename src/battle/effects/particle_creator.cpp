/*
 * Creates particle effects from templates and holds small components that steer particle systems
 * while they run. ParticleCreator copies a template, places it and, where wanted, adds a
 * ParticleAutoDestructor that watches the copy's particle system and destroys the object once it
 * is no longer alive. The other components do not depend on the creator: each finds the particle
 * systems on its own object, or below it, and pulls, steps, restarts or animates them.
 */
#include "battle/effects/particle_creator.h"

#include "core/plugin_util.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"

ENGINE_REGISTER(ParticleAutoDestructor)
ENGINE_REGISTER(ParticleCreator)
ENGINE_REGISTER(ParticleAttractor)
ENGINE_REGISTER(ParticleIgnoreTimeScale)
ENGINE_REGISTER(ParticleReseter)
ENGINE_REGISTER(ParticleTextureAnimation)
ENGINE_REGISTER(ParticleSystemGrade)

void ParticleAutoDestructor::OnFirstFrame()
{
    // A system already given through SetParticle is kept; the search serves objects that had the
    // component from the start.
    if (!particle)
        particle = GetComponent<engine::ParticleSystem>();
}

void ParticleAutoDestructor::OnFrame()
{
    // With no system found the object is never destroyed from here.
    if (particle && !particle->IsAlive())
        GetObject().Destroy();
}

Ref<SceneObject> ParticleCreator::_GetRandomTemplate(MATERIAL_TYPE materialType) const
{
    // The first set with this key wins; a later one with the same key is not reached.
    const auto found = std::ranges::find(enumMap, materialType, &MaterialTypeSet::key);
    if (found == enumMap.end() || found->particles.empty())
        return {};
    return found->particles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found->particles.size())))];
}

Ref<SceneObject> ParticleCreator::CreateParticle(MATERIAL_TYPE materialType, Vec3 pos, Quat rot, bool AutoDestruct,
                                                 const Ref<SceneObject>& parent) const
{
    const Ref<SceneObject> original = _GetRandomTemplate(materialType);
    return original ? CreateParticle(original, pos, rot, AutoDestruct, parent) : nullptr;
}

Ref<SceneObject> ParticleCreator::CreateParticle(const Ref<SceneObject>& templateObject, Vec3 pos, Quat rot,
                                                 bool AutoDestruct, const Ref<SceneObject>& parent) const
{
    if (!templateObject)
        return {};
    const Ref<SceneObject> copy = engine::Instantiate(templateObject);
    // Without AutoDestruct the copy stays until something else removes it.
    if (AutoDestruct)
        copy->AddComponent<ParticleAutoDestructor>()->SetParticle(copy->GetComponent<engine::ParticleSystem>());
    // The parent comes first, so that the world position and rotation set next are not shifted by
    // the attachment.
    copy->SetParent(parent ? parent : Ref<SceneObject>{GetObject()});
    copy->SetPosition(pos);
    copy->SetRotation(rot);
    return copy;
}

Ref<SceneObject> ParticleCreator::CreateParticleOnce(const Ref<SceneObject>& templateObject,
                                                     const Ref<SceneObject>& parent) const
{
    if (!templateObject)
        return {};
    const Ref<SceneObject> copy = engine::Instantiate(templateObject, parent);
    copy->AddComponent<ParticleAutoDestructor>()->SetParticle(copy->GetComponent<engine::ParticleSystem>());
    PluginUtil::InitLocalTransform(copy);
    return copy;
}

void ParticleAttractor::OnFirstFrame()
{
    _particleSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleAttractor::OnLateFrame()
{
    if (!_particleSystem || !_particleSystem->IsPlaying() || !attractorTransform)
        return;
    const Vec3 target = attractorTransform->Position();
    const float dt = Time::Delta();
    for (engine::Particle& particle : _particleSystem->Particles()) {
        // Distance over remaining life is the speed needed to arrive in time. At 10 units with 2
        // seconds left, a 0.1 second frame at ratio 1 moves 0.5; the next has 9.5 units and 1.9
        // seconds, so 0.5 again. The check keeps a spent particle from dividing by zero.
        if (particle.remaining > 0)
            particle.position += (target - particle.position) / particle.remaining * dt * movementRatio;
    }
}

void ParticleIgnoreTimeScale::OnCreate()
{
    // Just one of _pss and _ps is filled, so _Step never advances a system twice. The list is
    // taken once, so children added later are not stepped.
    if (includeChild)
        _pss = GetObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    else
        _ps = GetComponent<engine::ParticleSystem>();
}

void ParticleIgnoreTimeScale::_Step(bool restart)
{
    const float seconds = IgnoreTime();
    if (_ps)
        _ps->Simulate(seconds, restart);
    for (const Ref<engine::ParticleSystem>& system : _pss) {
        if (system)
            system->Simulate(seconds, restart);
    }
}

void ParticleReseter::OnActivate()
{
    for (const Ref<engine::ParticleSystem>& system : GetObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        // Clears what is left from the last showing before playing again.
        system->Clear();
        system->Play();
    }
}

void ParticleTextureAnimation::OnCreate()
{
    _tileCount = xTile * yTile;
    _tileIndex = 0;
    renderer = GetComponent<engine::ParticleSystem>();
    // The share of the texture that one tile covers: a 4 by 2 sheet gives 0.25 and 0.5. Both
    // counts must be at least 1, since they are divisors here and xTile is one again in OnFrame.
    _s = {1.0f / static_cast<float>(xTile), 1.0f / static_cast<float>(yTile)};
    const float lifetime = renderer ? renderer->lifetime.x : 1;
    // Seconds for each tile: a lifetime of 2 over 8 tiles at cycle 1 gives 0.25, and cycle 2
    // halves that.
    _time = lifetime / static_cast<float>(_tileCount) / cycle;
    // Set back by one step, so that the first tile change is due at once.
    _lastTime = Time::RealNow() - _time;
}

void ParticleTextureAnimation::OnFrame()
{
    const float now = Time::RealNow();
    // At most one tile is stepped per frame, so frames longer than _time slow the sheet down
    // rather than skip tiles.
    if (now < _lastTime + _time)
        return;
    ++_tileIndex;
    const int row = _tileIndex / xTile;
    // On a 4 by 2 sheet, index 1 is row 0 with offset (0.25, 0.5), and index 4 is row 1 with
    // offset (0, 0).
    _v = {static_cast<float>(_tileIndex % xTile) * _s.x, static_cast<float>(1 - row) * _s.y};
    if (renderer) {
        renderer->offset = _v;
        renderer->tiling = _s;
    }
    if (_tileIndex >= _tileCount)
        _tileIndex = 0;
    _lastTime = now;
}
