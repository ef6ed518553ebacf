#pragma once

#include "battle/effects/battle_particle_manager.h"

#include <map>

namespace engine {
class AudioSource;
class MeshRenderer;
} // namespace engine
class UnitCar;
class zqObjectPoolElement;

/// The particle instances of one kind of tyre effect, by name, so that a change of ground switches between them
/// instead of making new ones.
struct TireEffectObject {
    /// The instance made from the entry's particle, started while every other one stops; none stops them all.
    Shared<ParticleObject> GetNowEff(const Shared<ParticleObject>& entry);
    /// Starts the instance of that name and stops the others; none when no name matches.
    Shared<ParticleObject> DeactivateAll(const std::string& exceptEff);
    /// Stops every instance.
    void DeactivateAll();

    std::map<std::string, Shared<ParticleObject>> effs;
    Shared<ParticleObject> nowEff;

private:
    Shared<ParticleObject> _CreateEff(const Shared<ParticleObject>& entry);
};

/// One wheel's dust or asphalt spray, drift smoke, skid mark and rolling and skid sounds, chosen by the ground
/// under the car.
class TireEffect : public Component {
public:
    /// The car calls it every frame while it drifts.
    void Drift();
    /// The drift effects go at the next physics step.
    void DriftEnd();
    void DriftSoundOff() { _PlaySound(false); }
    void UpdateEffPosition();
    void ShowRunEffect(bool show) { showRunEff = show; }
    /// Where the wheel touches the ground.
    Vec3 ContactPoint() const;

    OptionalRef<UnitCar> Owner;
    bool frontTire = true;
    TireEffectObject runEff_;
    TireEffectObject driftSmokeEff_;
    OptionalRef<SceneObject> driftTrailEffTemplate;
    OptionalRef<zqObjectPoolElement> driftTrailEff;
    float driftEffectShowTime = 0.5f;
    float curDriftEffectShowTime = 0;
    bool showRunEff = false;
    MATERIAL_TYPE groundMaterialTypeOld = MATERIAL_TYPE::NONE;
    OptionalRef<engine::MeshRenderer> meshRenderer;
    OptionalRef<engine::AudioSource> audioSource;
    bool _isDrift = false;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;

    void _ResetEffect(bool drift);
    void _Place(const Shared<ParticleObject>& instance) const;
    void _PlaySound(bool drift);
    Routine _SkidSound(Shared<ParticleObject> entry);

    float tireSize = 0;
    RoutineHandle skidmarkSoundRoutine;

    ENGINE_COMPONENT(TireEffect, Component, frontTire, driftTrailEffTemplate, driftEffectShowTime)
};
