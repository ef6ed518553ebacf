#pragma once

#include "battle/guns/effects/gun_effects.h"
#include "data/battle/gun_info.h"

namespace engine {
class RigidBody;
class AudioSource;
} // namespace engine
class BattleObjectEffectManager;
class BulletBase;
class GunBase;

struct GunHandType {
    static constexpr int32_t RightHand = 0;
    static constexpr int32_t LeftHand = 1;
    static constexpr int32_t MAX_COUNT = 2;
};

ENGINE_ENUM(GunSoundType, Fire, Reload, Drawing, Chambering);

/// The sounds of one kind on a gun model.
struct GunSoundList {
    using SoundType = GunSoundType;

    /// A random one of several; none of none.
    Shared<engine::SoundClip> GetRandomSound() const;

    SoundType type = SoundType::Fire;
    OptionalRef<engine::AudioSource> speaker;
    std::vector<engine::Asset<engine::SoundClip>> sounds;

    ENGINE_RECORD(GunSoundList, type, speaker, sounds)
};

namespace GunStatNameSpace {
/// The stat record of one gun model, and the crosshair shown for it.
class GunStat : public Component {
public:
    /// Drops the parts added to the model before and takes the info's stats.
    void ApplyGunInfo(const Shared<cGunInfo>& info);
    void InitTemplatePool() {}

    Shared<cGunStat> stat = Make<cGunStat>();
    OptionalRef<SceneObject> crossHairTemplate;
    std::vector<Ref<SceneObject>> addedParts;

    ENGINE_COMPONENT(GunStat, Component, crossHairTemplate)
};
} // namespace GunStatNameSpace

/// Drives one hand's gun model: its animator, flash, tracers, cases, sounds and, once blown off, its fall.
class GunController : public Component {
public:
    void UpdateEffect(ZANTO::BULLET_TYPE bulletType);
    /// The model's shot and its sound.
    void FireTrigger();
    void EmitMuzzle();
    void EjectShell(Vec3 velocity);
    Ref<BulletBase> EjectBullet(const BulletFireData& bulletTargetData);
    void PlaySound(GunSoundType type);
    Shared<engine::SoundClip> GetSound(GunSoundType type) const;
    void Reload();
    void ReloadLoopEnd();
    void SwapOut();
    void SetGunObjectParent(const Ref<SceneObject>& parent);
    void SetEffectParent(const Ref<SceneObject>& parent) { effectParent = parent; }
    /// Skips the model's own sound on to its tail.
    void AdjustAudioTime();
    /// Takes the model's audio source and rewinds it.
    void InitAudioComponent();
    void Enable(bool enable);
    /// False lets go of the model where it is; true hangs it back in the hand.
    void HandGun(bool hand);
    void BlowUpGun(Vec3 AddVelocity, bool enable);
    const Ref<GunStatNameSpace::GunStat>& GetGunStat() const { return gunStat; }
    const Ref<SceneObject>& GetMovingGunPart() const { return objectMovingGunPart; }
    /// The muzzle's transform, or none.
    Ref<SceneObject> Muzzle() const;
    /// The same, borrowed for a look at where it stands: its emitter's muzzle, else the emitter's object or its own.
    const SceneObject& MuzzleObject() const;

    /// The model's effect anchors, which the gun's own set takes in.
    OptionalRef<BattleObjectEffectManager> effectManager;
    OptionalRef<BattleGunBulletEffectManager> bulletEffectManager;
    OptionalRef<MuzzleEimitter> muzzleEimitter;
    OptionalRef<BulletEjecter> bulletEjecter;
    OptionalRef<ShellEjecter> shellEjecter;
    OptionalRef<MyGunAnimator> myGunAnimator;
    OptionalRef<engine::AudioSource> audio;
    OptionalRef<SceneObject> effectParent;
    OptionalRef<SceneObject> gunObjectParent;
    OptionalRef<GunStatNameSpace::GunStat> gunStat;
    OptionalRef<SceneObject> objectMovingGunPart;
    std::vector<GunSoundList> gunSounds;

private:
    void OnCreate() override;

    /// Made when the model is first blown off.
    OptionalRef<engine::RigidBody> gunRigidBody;

    ENGINE_COMPONENT(GunController, Component, bulletEffectManager, muzzleEimitter, bulletEjecter, shellEjecter,
                     myGunAnimator, audio, gunStat, objectMovingGunPart, gunSounds)
};

/// The gun's models, one per hand: it knows the hand that fires next and alternates the hands of a dual gun.
class GunControlManager : public Component {
public:
    const Ref<GunController>& NowController() const { return controllers[static_cast<size_t>(nowControlType)]; }
    int32_t NowControledGunType() const { return nowControlType; }
    /// False when that hand is taken already.
    bool AddGun(int32_t handType, const Ref<SceneObject>& gun);
    /// A dual gun's left hand: shown again, or copied from the right.
    void AddDualGun();
    void PrepareEffectManager();
    void PrepareAudio();
    void PreloadPoolObject();
    Ref<GunStatNameSpace::GunStat> GetGunStat() const;
    Ref<SceneObject> GetNowGunMuzzle() const;
    /// The same, borrowed: a relayed aim is worked out from where it stands once a frame.
    const SceneObject* NowMuzzleObject() const
    {
        const GunController* now = NowController().Get();
        return now ? &now->MuzzleObject() : nullptr;
    }
    void SetBulletType(ZANTO::BULLET_TYPE bulletType);
    /// A status effect's look on every hand, over the selected one until it is taken off again.
    void AddSEEffect(const BulletGunEffect& effect);
    void EraseSEEffect();
    /// One shot from the current hand, then the next hand of a dual gun.
    void FireTrigger(Vec3 velocity);
    void Reload();
    void ReloadLoopEnd();
    void SwapOut();
    void Enable(bool enable);
    void EnableMovingGunPart(bool enable);
    void Hand(int32_t handType, const Ref<SceneObject>& parent);
    void ThrowGun();
    void BlowUpGun(Vec3 AddVelocity);
    void ResetBlowUpGun();
    void PlaySound(GunSoundType type);

    OptionalRef<GunBase> OwnerGun;
    int32_t nowControlType = GunHandType::RightHand;
    std::array<Ref<GunController>, GunHandType::MAX_COUNT> controllers;

private:
    template <class Step>
    void _EachHand(const Step& step) const
    {
        for (const Ref<GunController>& controller : controllers) {
            if (controller)
                step(*controller);
        }
    }

    ENGINE_COMPONENT(GunControlManager, Component, OwnerGun)
};
