#pragma once

#include "battle/guns/effects/bullet_fire_data.h"
#include "battle/units/hit_box.h"
#include "core/singleton.h"
#include "engine/anim/curve.h"
#include "engine/assets/asset.h"
#include "engine/audio/sound_clip.h"

namespace engine {
class Animator;
class AudioSource;
} // namespace engine
class BattleObject;
class BulletBase;

namespace ZANTO {
ENGINE_ENUM(BULLET_TYPE, INIT, USED, NORMAL, POWER_BULLET, STATUS_EFFECT, MAX_COUNT);
ENGINE_ENUM(BULLET_MATERIAL_TYPE, NONE = 0, NORMAL_BULLET = 1, NORMAL_CRITICAL_BULLET = 2, ELECTRONIC_BULLET = 10,
            ELECTRONIC_CRITICAL_BULLET = 11, MAX_COUNT = 12, DEFAULT = 1000);
} // namespace ZANTO
using ZANTO::BULLET_MATERIAL_TYPE;
using ZANTO::BULLET_TYPE;
using ZANTO::MATERIAL_TYPE;

/// Takes a copy of a template from its pool and gives it back after a while, by a timed call that outlives the copy
/// hiding itself.
Ref<SceneObject> SpawnPooled(const Ref<SceneObject>& original, float returnAfter);

/// The muzzle flash.
class MuzzleEimitter : public Component {
public:
    void ReadyPool();
    void UpdateEffect(const Ref<SceneObject>& newEffect);
    /// At the next physics step.
    virtual void Emit();

    OptionalRef<SceneObject> effect;
    OptionalRef<SceneObject> Muzzle;

private:
    Routine EmitMuzzle();

    ENGINE_COMPONENT(MuzzleEimitter, Component, effect, Muzzle)
};

/// Launches the tracer of each shot.
class BulletEjecter : public Component {
public:
    void ReadyPool();
    /// Readies room for the flights of so many bullets in the air at once.
    void KeepFlights(size_t count);
    void UpdateEffect(const Ref<SceneObject>& newBullet);
    Ref<BulletBase> CreateBullet(const BulletFireData& data);

    OptionalRef<SceneObject> muzzle;
    OptionalRef<SceneObject> bulletTemplate;

    ENGINE_COMPONENT(BulletEjecter, Component, muzzle, bulletTemplate)
};

/// Throws the spent case of each shot.
class ShellEjecter : public Component {
public:
    void ReadyPool();
    void UpdateEffect(const Ref<SceneObject>& newShell);
    void CreateShell(Vec3 velocity);

    OptionalRef<SceneObject> ejecterParent;
    OptionalRef<SceneObject> shellTemplate;

    ENGINE_COMPONENT(ShellEjecter, Component, ejecterParent, shellTemplate)
};

/// A spent case in the air: it falls and tumbles until its pool takes it back.
class ShellFlight : public Component {
public:
    void Launch(Vec3 velocity, Vec3 spin);

private:
    void OnFrame() override;

    Vec3 _velocity{};
    Vec3 _spin{};

    ENGINE_COMPONENT(ShellFlight, Component)
};

/// One look of a shot: its flash, tracer and case.
struct BulletGunEffect {
    void Set(const BulletGunEffect& that) { *this = that; }

    BULLET_MATERIAL_TYPE bulletMaterialType = BULLET_MATERIAL_TYPE::NORMAL_BULLET;
    OptionalRef<SceneObject> eimitterEffect;
    OptionalRef<SceneObject> bullet;
    OptionalRef<SceneObject> shell;

    ENGINE_RECORD(BulletGunEffect, bulletMaterialType, eimitterEffect, bullet, shell)
};

/// The looks of one hand: normal, power, and those that status effects push over them.
class BattleGunBulletEffectManager : public Component {
public:
    void InitTemplatePool();
    void SelectEffect(BULLET_TYPE newType) { type = newType; }
    /// A pushed status-effect look wins over the selected one; none when STATUS_EFFECT is selected with none pushed.
    const BulletGunEffect* GetEffect() const;
    const BulletGunEffect* _GetEffect(BULLET_TYPE bulletType) const;
    void AddSEEffect(const BulletGunEffect& effect) { statusEffectBullet.push_back(effect); }
    void EraseSEEffect();
    /// The look of that type, with what it lacks taken from the normal one.
    void ChangeEffect(BULLET_TYPE bulletType, const BulletGunEffect& effect);

    BULLET_TYPE type = BULLET_TYPE::NORMAL;
    BulletGunEffect normalBullet;
    BulletGunEffect powerBullet;
    std::vector<BulletGunEffect> statusEffectBullet;

private:
    bool _Init = false;

    ENGINE_COMPONENT(BattleGunBulletEffectManager, Component, normalBullet, powerBullet)
};

/// A charging gun's glow and rising sound.
class BattleGunChargingEffect : public Component {
public:
    void StartCharging();
    void EndCharging();

    OptionalRef<BattleObject> target;
    OptionalRef<engine::AudioSource> audio;
    int32_t effectPosition = 0;
    OptionalRef<SceneObject> effectTemplate;
    engine::Asset<engine::SoundClip> chargingSoundClip;
    /// Pitch over the seconds of charging.
    engine::Curve chargingSoundPitch;

private:
    Routine _PlaySound();

    bool _playSound = false;
    float _soundPlayTime = 0;
    std::vector<Ref<SceneObject>> effects;

    ENGINE_COMPONENT(BattleGunChargingEffect, Component, audio, effectPosition, effectTemplate, chargingSoundClip,
                     chargingSoundPitch)
};

/// One row of the impact table.
struct AttackedSet {
    bool EqualData(const AttackedSet& data) const
    {
        return bulletMaterialType == data.bulletMaterialType && targetMaterialType == data.targetMaterialType;
    }

    BULLET_MATERIAL_TYPE bulletMaterialType = BULLET_MATERIAL_TYPE::NORMAL_BULLET;
    MATERIAL_TYPE targetMaterialType = MATERIAL_TYPE::DEFAULT;
    std::vector<Ref<SceneObject>> effect;

    ENGINE_RECORD(AttackedSet, bulletMaterialType, targetMaterialType, effect)
};

/// Picks the impact that a kind of bullet makes on a kind of surface.
class BattleGunEffectManager : public Singleton<BattleGunEffectManager> {
public:
    void AddAttacked(const AttackedSet& set) { AttackedEffect.push_back(set); }
    void DelAttacked(const AttackedSet& set);
    const AttackedSet* Find(const AttackedSet& set) const;
    const AttackedSet* Find(BULLET_MATERIAL_TYPE bulletMaterialType, MATERIAL_TYPE targetMaterialType) const;
    /// The default when the pair has no row or its row no templates.
    Ref<SceneObject> RandomFind(BULLET_MATERIAL_TYPE bulletMaterialType, MATERIAL_TYPE targetMaterialType) const;

    OptionalRef<SceneObject> defaultAttackedEffect;
    std::vector<AttackedSet> AttackedEffect;

    ENGINE_COMPONENT(BattleGunEffectManager, Component, defaultAttackedEffect, AttackedEffect)
};

/// The surface of a collider, for impacts and hit sounds.
class MaterialType : public Component {
public:
    MATERIAL_TYPE materialType = MATERIAL_TYPE::DEFAULT;

    ENGINE_COMPONENT(MaterialType, Component, materialType)
};

struct MaterialTypeSet {
    MATERIAL_TYPE key = MATERIAL_TYPE::NONE;
    std::vector<Ref<SceneObject>> particles;

    ENGINE_RECORD(MaterialTypeSet, key, particles)
};

/// A second animator that plays along with the gun's own.
class MyGunSubAnimator : public Component {
public:
    void Fire();
    void Reload();
    void ReloadLoopEnd();
    void SwapOut();

    OptionalRef<engine::Animator> animator;

    ENGINE_COMPONENT(MyGunSubAnimator, Component, animator)
};

/// The gun model's own animation: the slide on a shot, the magazine on a reload.
class MyGunAnimator : public Component {
public:
    void Fire();
    void Reload();
    void ReloadLoopEnd();
    void SwapOut();

    /// Where stray bullets start.
    OptionalRef<SceneObject> muzzle;
    OptionalRef<engine::Animator> animator;
    OptionalRef<MyGunSubAnimator> subAnimator;

    static constexpr char trigShoot[] = "TrigShot";
    static constexpr char trigReload[] = "TrigReload";
    static constexpr char trigReloadLoopEnd[] = "TrigReloadLoopEnd";
    static constexpr char trigSwapOut[] = "TrigSwapOut";

    ENGINE_COMPONENT(MyGunAnimator, Component, muzzle, animator, subAnimator)
};

/// Shows a gun's zoom.
class BattleGunZoomEffect : public Component {
public:
    void Play();

    OptionalRef<BattleObject> target;
    int32_t position = 0;
    OptionalRef<SceneObject> effectTemplate;

    ENGINE_COMPONENT(BattleGunZoomEffect, Component, position, effectTemplate)
};
