/*
 * Shows what a gun does through the models held in the hands: animation, sounds, muzzle effect,
 * shells, bullets and the model's flight when it is blown off. A manager keeps one controller per
 * hand and passes reloads, looks and switching on or off to each of them, while a shot goes to the
 * current hand alone. A dual gun changes hands after each shot. The right model has to be added
 * before the left can be copied from it, and pools are readied for the models present at that
 * moment.
 */
#include "battle/guns/hands/gun_hands.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/guns/effects/bullets.h"
#include "battle/guns/gun_base.h"
#include "core/debug.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/physics/rigid_body.h"

namespace GunStatNameSpace {
ENGINE_REGISTER(GunStat)
}
ENGINE_REGISTER(GunController)
ENGINE_REGISTER(GunControlManager)

namespace {

/// A blown-off model: how quickly the air slows it, and the impulses that lift and spin it.
constexpr float kBlownOffDrag = 0.01f;
constexpr float kBlownOffLift = 2;
constexpr float kBlownOffSpin = 30;
/// Where a gun's own sound is moved to, as a share of its clip: its tail.
constexpr float kAdjustedAudioTime = 0.8f;
/// The most bullets of one gun that room is readied for in the air at once, a shotgun's magazine of pellets.
constexpr int32_t kMostFlights = 128;

} // namespace

// An empty list gives an empty handle, and a single sound is returned without drawing a random
// number.
Shared<engine::SoundClip> GunSoundList::GetRandomSound() const
{
    if (sounds.empty())
        return {};
    if (sounds.size() == 1)
        return sounds.front().Get();
    return sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))].Get();
}

void GunStatNameSpace::GunStat::ApplyGunInfo(const Shared<cGunInfo>& info)
{
    // The list is emptied before its parts are destroyed, so applying another gun's info later
    // does not destroy the same parts again.
    for (const Ref<SceneObject>& part : std::exchange(addedParts, {})) {
        if (part)
            part->Destroy();
    }
    stat = info->stat;
}

// Looks up only what is not already set, so parts assigned beforehand are kept. The look is
// applied last, because UpdateEffect passes it to the emitters found here.
void GunController::OnCreate()
{
    // The looks' pools are made when a battle prepares the gun, not for every model the lobby shows.
    if (!bulletEffectManager)
        bulletEffectManager = GetComponentInChildren<BattleGunBulletEffectManager>(true);
    if (!muzzleEimitter)
        muzzleEimitter = GetComponentInChildren<MuzzleEimitter>(true);
    if (!bulletEjecter)
        bulletEjecter = GetComponentInChildren<BulletEjecter>(true);
    if (!shellEjecter)
        shellEjecter = GetComponentInChildren<ShellEjecter>(true);
    if (!myGunAnimator)
        myGunAnimator = GetComponentInChildren<MyGunAnimator>(true);
    if (!effectManager)
        effectManager = GetComponentInChildren<BattleObjectEffectManager>(true);
    if (!gunStat)
        gunStat = GetComponent<GunStatNameSpace::GunStat>();
    if (!audio)
        audio = GetComponent<engine::AudioSource>();
    UpdateEffect(BULLET_TYPE::NORMAL);
}

void GunController::UpdateEffect(BULLET_TYPE bulletType)
{
    if (!bulletEffectManager)
        return;
    // The selection must come before GetEffect, which reads it. When there is no look for the
    // type, the emitters keep what they had.
    bulletEffectManager->SelectEffect(bulletType);
    const BulletGunEffect* look = bulletEffectManager->GetEffect();
    if (!look)
        return;
    if (muzzleEimitter)
        muzzleEimitter->UpdateEffect(look->eimitterEffect);
    if (bulletEjecter)
        bulletEjecter->UpdateEffect(look->bullet);
    if (shellEjecter)
        shellEjecter->UpdateEffect(look->shell);
}

// Animation and sound only. The muzzle effect and the shell are separate calls, which the
// manager's FireTrigger makes right after this one.
void GunController::FireTrigger()
{
    if (myGunAnimator)
        myGunAnimator->Fire();
    PlaySound(GunSoundType::Fire);
}

void GunController::EmitMuzzle()
{
    if (muzzleEimitter)
        muzzleEimitter->Emit();
}

void GunController::EjectShell(Vec3 velocity)
{
    if (shellEjecter)
        shellEjecter->CreateShell(velocity);
}

Ref<BulletBase> GunController::EjectBullet(const BulletFireData& bulletTargetData)
{
    return bulletEjecter ? bulletEjecter->CreateBullet(bulletTargetData) : nullptr;
}

// The first list of the type is used. A type with no list gives null without a log entry, unlike
// PlaySound.
Shared<engine::SoundClip> GunController::GetSound(GunSoundType type) const
{
    const auto found = std::ranges::find(gunSounds, type, &GunSoundList::type);
    return found == gunSounds.end() ? nullptr : found->GetRandomSound();
}

void GunController::PlaySound(GunSoundType type)
{
    if (!audio)
        return;
    const auto found = std::ranges::find(gunSounds, type, &GunSoundList::type);
    // A type with no list at all is logged as an error; a list that exists but is empty just stays
    // silent.
    if (found == gunSounds.end()) {
        Debug::LogError(Format("총기 사운드 작업이 되지 않은듯 합니다. 없는 SoundType: {0} / 해당총기 : {1}",
                               static_cast<int>(type), gunStat ? gunStat->stat->gunActionTemplate : ""));
        return;
    }
    // The list's own speaker is preferred to the gun's audio source, yet the gun must have a
    // source of its own to get this far.
    if (const Shared<engine::SoundClip> clip = found->GetRandomSound())
        (found->speaker ? found->speaker : audio)->PlayOneShot(clip);
}

void GunController::Reload()
{
    if (myGunAnimator)
        myGunAnimator->Reload();
}

void GunController::ReloadLoopEnd()
{
    if (myGunAnimator)
        myGunAnimator->ReloadLoopEnd();
}

void GunController::SwapOut()
{
    if (myGunAnimator)
        myGunAnimator->SwapOut();
}

// The parent is remembered so that HandGun can put the model back after it was let go. The reset
// then places the model exactly on the parent.
void GunController::SetGunObjectParent(const Ref<SceneObject>& parent)
{
    gunObjectParent = parent;
    GetObject().SetParent(parent, SceneObject::Keep::LocalPlacement);
    GetObject().ResetLocalTransform();
}

void GunController::AdjustAudioTime()
{
    // A clip of length 2 is moved to 1.6. InitAudioComponent sets the time back to 0.
    if (audio && audio->clip)
        audio->SetTime(audio->clip.Get()->Length() * kAdjustedAudioTime);
}

void GunController::InitAudioComponent()
{
    if (!audio)
        audio = GetComponent<engine::AudioSource>();
    if (audio)
        audio->SetTime(0);
}

void GunController::Enable(bool enable)
{
    // The moving part is switched by itself, since it need not hang under the gun: BlowUpGun is
    // what puts it there.
    SetActive(enable);
    if (objectMovingGunPart)
        objectMovingGunPart->SetActive(enable);
}

void GunController::HandGun(bool hand)
{
    if (!hand) {
        GetObject().SetParent({});
        return;
    }
    // With no parent remembered, the model stays where it is.
    if (gunObjectParent)
        GetObject().SetParent(gunObjectParent, SceneObject::Keep::LocalPlacement);
}

void GunController::BlowUpGun(Vec3 AddVelocity, bool enable)
{
    // The flag is turned round: blowing the model off lets go of it, and ending that hands it
    // back.
    HandGun(!enable);
    if (!enable) {
        // The body is kept but made kinematic, so physics no longer moves the model while it is
        // held.
        if (gunRigidBody)
            gunRigidBody->isKinematic = true;
        return;
    }
    // The first time only: a model blown off again keeps its body and gets no new push.
    if (!gunRigidBody) {
        gunRigidBody = GetObject().AddComponent<engine::RigidBody>();
        gunRigidBody->drag = kBlownOffDrag;
        gunRigidBody->interpolate = true;
        gunRigidBody->collisionDetection = engine::CollisionDetection::Continuous;
        gunRigidBody->SetVelocity(AddVelocity);
        gunRigidBody->AddForce(engine::kUp * kBlownOffLift, engine::ForceMode::Impulse);
        gunRigidBody->AddTorque(engine::kUp * kBlownOffSpin, engine::ForceMode::Impulse);
        GetObject().SetLayerOfAll(engine::Layer{"Mother"});
    }
    // Needed for a body kept from an earlier time, which the reset left kinematic.
    gunRigidBody->isKinematic = false;
    // Hung under the model so that it flies along with it.
    if (objectMovingGunPart)
        objectMovingGunPart->SetParent(Ref<SceneObject>{GetObject()});
}

// The emitter's own muzzle comes first, then the emitter's object, then the gun's object, so there
// is a place to fire from even on a model without an emitter.
Ref<SceneObject> GunController::Muzzle() const
{
    if (muzzleEimitter && muzzleEimitter->Muzzle)
        return muzzleEimitter->Muzzle;
    return muzzleEimitter ? Ref<SceneObject>{muzzleEimitter->GetObject()} : Ref<SceneObject>{GetObject()};
}

// Makes the same choice as Muzzle but returns a plain reference without making a handle; change
// the two together.
const SceneObject& GunController::MuzzleObject() const
{
    if (const MuzzleEimitter* emitter = muzzleEimitter.Get()) {
        const SceneObject* muzzle = emitter->Muzzle.Get();
        return muzzle ? *muzzle : emitter->GetObject();
    }
    return GetObject();
}

// The hand type is used as an index unchecked, so it must be a valid hand. A taken slot is refused
// and keeps its model. An object without a controller also gives false but leaves the slot empty,
// so another can still be added.
bool GunControlManager::AddGun(int32_t handType, const Ref<SceneObject>& gun)
{
    Ref<GunController>& slot = controllers[static_cast<size_t>(handType)];
    if (slot || !gun)
        return false;
    slot = gun->GetComponent<GunController>();
    return static_cast<bool>(slot);
}

void GunControlManager::AddDualGun()
{
    if (!OwnerGun || OwnerGun->gunData.NowGunStat->gunHandType != GunHandFireType::DualFire)
        return;
    // A left model already there is only switched on, so repeated calls make no second copy.
    // Otherwise the right one is copied under the same parent, and nothing happens while the right
    // hand is empty.
    Ref<GunController>& left = controllers[GunHandType::LeftHand];
    if (left) {
        left->SetActive(true);
        return;
    }
    const Ref<GunController>& right = controllers[GunHandType::RightHand];
    if (right)
        left = engine::Instantiate(right, right->GetObject().Parent());
}

void GunControlManager::PrepareEffectManager()
{
    if (!OwnerGun || !OwnerGun->effectManager)
        return;
    // A left model copied after this call is not registered by it, so the dual gun has to be added
    // first.
    _EachHand([this](GunController& hand) { OwnerGun->effectManager->AddManager(hand.effectManager); });
}

void GunControlManager::PrepareAudio()
{
    _EachHand([](GunController& hand) { hand.InitAudioComponent(); });
}

void GunControlManager::PreloadPoolObject()
{
    // A gun has no more of its bullets in the air at once than a magazine of its shots, each of its pellets.
    size_t flights = 1;
    if (OwnerGun && OwnerGun->gunData.NowGunStat) {
        const cGunStat& stat = *OwnerGun->gunData.NowGunStat;
        // A magazine of 8 shots with 6 pellets each readies 48 flights, while 30 shots of 8 would
        // be 240 and are held to 128. A pellet count of 0 counts as 1, and an empty magazine still
        // readies one flight.
        flights = size_t(std::clamp(stat.magazineSize * std::max(1, stat.bulletCountAtOnce), 1, kMostFlights));
    }
    _EachHand([flights](GunController& hand) {
        if (hand.bulletEffectManager)
            hand.bulletEffectManager->InitTemplatePool();
        if (hand.muzzleEimitter)
            hand.muzzleEimitter->ReadyPool();
        if (hand.bulletEjecter) {
            hand.bulletEjecter->ReadyPool();
            hand.bulletEjecter->KeepFlights(flights);
        }
        if (hand.shellEjecter)
            hand.shellEjecter->ReadyPool();
    });
}

// The right hand's numbers stand for the whole gun, also when it is fired from both hands.
Ref<GunStatNameSpace::GunStat> GunControlManager::GetGunStat() const
{
    const Ref<GunController>& right = controllers[GunHandType::RightHand];
    return right ? right->GetGunStat() : nullptr;
}

// For a dual gun this changes with each shot: after FireTrigger it is already the other hand's
// muzzle.
Ref<SceneObject> GunControlManager::GetNowGunMuzzle() const
{
    const Ref<GunController>& now = NowController();
    return now ? now->Muzzle() : nullptr;
}

void GunControlManager::SetBulletType(BULLET_TYPE bulletType)
{
    _EachHand([&](GunController& hand) { hand.UpdateEffect(bulletType); });
}

void GunControlManager::AddSEEffect(const BulletGunEffect& effect)
{
    // Only the effect managers are told; UpdateEffect, which passes a look on to the emitters, is
    // not run here.
    _EachHand([&](GunController& hand) {
        if (hand.bulletEffectManager)
            hand.bulletEffectManager->AddSEEffect(effect);
    });
}

void GunControlManager::EraseSEEffect()
{
    _EachHand([](GunController& hand) {
        if (hand.bulletEffectManager)
            hand.bulletEffectManager->EraseSEEffect();
    });
}

void GunControlManager::FireTrigger(Vec3 velocity)
{
    if (const Ref<GunController>& now = NowController()) {
        now->FireTrigger();
        now->EmitMuzzle();
        now->EjectShell(velocity);
    }
    // The hand changes only after the shot has been shown, so a dual gun that fires from the right
    // has the left as its current hand next. Other guns stay with the same hand.
    if (OwnerGun && OwnerGun->gunData.NowGunStat->gunHandType == GunHandFireType::DualFire)
        nowControlType = nowControlType == GunHandType::RightHand ? GunHandType::LeftHand : GunHandType::RightHand;
}

void GunControlManager::Reload()
{
    _EachHand([](GunController& hand) { hand.Reload(); });
}

void GunControlManager::ReloadLoopEnd()
{
    _EachHand([](GunController& hand) { hand.ReloadLoopEnd(); });
}

void GunControlManager::SwapOut()
{
    _EachHand([](GunController& hand) { hand.SwapOut(); });
}

void GunControlManager::Enable(bool enable)
{
    _EachHand([&](GunController& hand) { hand.Enable(enable); });
}

void GunControlManager::EnableMovingGunPart(bool enable)
{
    // Leaves the model itself as it is. A later Enable switches the part along with the model and
    // so overrides this.
    _EachHand([&](GunController& hand) {
        if (hand.objectMovingGunPart)
            hand.objectMovingGunPart->SetActive(enable);
    });
}

void GunControlManager::Hand(int32_t handType, const Ref<SceneObject>& parent)
{
    if (const Ref<GunController>& hand = controllers[static_cast<size_t>(handType)])
        hand->SetGunObjectParent(parent);
}

// Lets go of the current hand's model only, and gives it no body or push, unlike BlowUpGun.
void GunControlManager::ThrowGun()
{
    if (const Ref<GunController>& now = NowController())
        now->HandGun(false);
}

void GunControlManager::BlowUpGun(Vec3 AddVelocity)
{
    _EachHand([&](GunController& hand) { hand.BlowUpGun(AddVelocity, true); });
}

// Hands each model back to its remembered parent; the zero velocity is not used on this path.
void GunControlManager::ResetBlowUpGun()
{
    _EachHand([](GunController& hand) { hand.BlowUpGun({}, false); });
}

void GunControlManager::PlaySound(GunSoundType type)
{
    NowController()->PlaySound(type);
}
