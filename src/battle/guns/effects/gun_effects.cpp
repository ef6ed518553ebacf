/*
 * Shows what a gun does when it fires, charges, zooms or reloads. Muzzle flashes, tracers and
 * shell cases are pooled copies taken through SpawnPooled, which also plans their return, so the
 * emitters need not track them. The bullet effect manager picks the look that applies now, and the
 * attacked table picks the impact effect for a pair of materials. The animators set triggers and
 * pass them on to a second animator. Charging works differently: it keeps its effects until
 * EndCharging gives them back, so each start needs its end.
 */
#include "battle/guns/effects/gun_effects.h"
#include "battle/effects/battle_object_effects.h"

#include "battle/guns/effects/bullets.h"
#include "battle/units/battle_object.h"
#include "core/object_pool.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"

ENGINE_REGISTER(MuzzleEimitter)
ENGINE_REGISTER(BulletEjecter)
ENGINE_REGISTER(ShellEjecter)
ENGINE_REGISTER(ShellFlight)
ENGINE_REGISTER(BattleGunBulletEffectManager)
ENGINE_REGISTER(BattleGunChargingEffect)
ENGINE_REGISTER(BattleGunEffectManager)
ENGINE_REGISTER(MaterialType)
ENGINE_REGISTER(MyGunSubAnimator)
ENGINE_REGISTER(MyGunAnimator)
ENGINE_REGISTER(BattleGunZoomEffect)

namespace {

constexpr float kFlashSeconds = 2;
// At the default speed of 200 a tracer could cover 2000 units in this time.
constexpr float kBulletSeconds = 10;
constexpr float kShellSeconds = 5;
constexpr float kShellScale = 0.012f;
constexpr Vec3 kGravity{0, -9.81f, 0};

// A template that is not set gets no pool, so callers can pass their fields unchecked.
void ReadyPoolOf(const Ref<SceneObject>& original, int32_t initSize, bool grows)
{
    if (original)
        zqObjectPoolManager::Instance()->CreatePool(original, {.initSize = initSize, .increasement = grows});
}

void Trigger(const Ref<engine::Animator>& animator, const char* trigger)
{
    if (animator)
        animator->SetTrigger(trigger);
}

} // namespace

// Takes a copy from the template's pool and plans its return after the given seconds. The result
// is empty when the pool gives nothing, so callers must check it.
Ref<SceneObject> SpawnPooled(const Ref<SceneObject>& original, float returnAfter)
{
    const Ref<zqObjectPoolElement> element = zqObjectPoolManager::Instance()->Spawn(original);
    if (!element)
        return {};
    // A routine would die with the copy when it hides itself, and the copy would never return.
    element->CancelCall(static_cast<void (zqObjectPoolElement::*)()>(&zqObjectPoolElement::Despawn));
    // The return planned for the copy's previous use must be gone by now. A shell spawned at 0
    // seconds, returned early and spawned again at 4 would otherwise vanish at 5 instead of 9. The
    // cast picks the Despawn overload without arguments, and both calls must name the same one.
    element->CallAfter(returnAfter, static_cast<void (zqObjectPoolElement::*)()>(&zqObjectPoolElement::Despawn));
    return Ref<SceneObject>{element->GetObject()};
}

void MuzzleEimitter::ReadyPool()
{
    ReadyPoolOf(effect, 2, true);
}

void MuzzleEimitter::UpdateEffect(const Ref<SceneObject>& newEffect)
{
    if (effect != newEffect)
        effect = newEffect;
}

void MuzzleEimitter::Emit()
{
    // The flash is spawned by a routine of this component, so nothing is emitted while the
    // component is inactive or disabled.
    if (effect && IsActiveAndEnabled())
        StartRoutine(EmitMuzzle());
}

Routine MuzzleEimitter::EmitMuzzle()
{
    co_await engine::NextFixedStep();
    // The template is read after the wait, so an UpdateEffect between Emit and the next fixed step
    // changes which flash appears.
    const Ref<SceneObject> flash = SpawnPooled(effect, kFlashSeconds);
    if (!flash)
        co_return;
    // Position and rotation are cleared once the parent is set, so the flash sits on the muzzle
    // and moves with it. Its scale is left alone.
    flash->SetParent(Muzzle ? Muzzle : Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    flash->SetLocalPosition({});
    flash->SetLocalRotation({});
}

void BulletEjecter::ReadyPool()
{
    ReadyPoolOf(bulletTemplate, 6, true);
}

void BulletEjecter::KeepFlights(size_t count)
{
    if (!bulletTemplate)
        return;
    // Only a RayBullet flies by routine, so other kinds of tracer have nothing to prepare.
    if (const Ref<RayBullet> ray = bulletTemplate->GetComponent<RayBullet>())
        ray->KeepFlights(count);
}

void BulletEjecter::UpdateEffect(const Ref<SceneObject>& newBullet)
{
    if (bulletTemplate != newBullet)
        bulletTemplate = newBullet;
}

Ref<BulletBase> BulletEjecter::CreateBullet(const BulletFireData& data)
{
    // A RayBullet hides itself soon after it arrives, but this planned return comes only after ten
    // seconds. Until then the copy can still count as taken, which matters when choosing a pool's
    // size.
    const Ref<SceneObject> bullet = SpawnPooled(bulletTemplate, kBulletSeconds);
    if (!bullet)
        return {};
    const Ref<BulletBase> visual = bullet->GetComponent<BulletBase>();
    // A copy without a BulletBase is still shown until its time is up, but the caller gets none
    // back.
    if (visual)
        visual->SetBulletTarget(data);
    return visual;
}

void ShellEjecter::ReadyPool()
{
    ReadyPoolOf(shellTemplate, 6, true);
}

void ShellEjecter::UpdateEffect(const Ref<SceneObject>& newShell)
{
    if (shellTemplate != newShell)
        shellTemplate = newShell;
}

void ShellEjecter::CreateShell(Vec3 velocity)
{
    const Ref<SceneObject> shell = SpawnPooled(shellTemplate, kShellSeconds);
    if (!shell)
        return;
    const SceneObject& from = ejecterParent ? *ejecterParent : GetObject();
    shell->SetPosition(from.Position());
    shell->SetLocalScale(Vec3{kShellScale});
    // The added 0.01 keeps the quaternion from having zero length, which could not be normalized,
    // if all four draws were zero.
    shell->SetRotation(glm::normalize(Quat{engine::Random::Value(), engine::Random::Value(), engine::Random::Value(),
                                           engine::Random::Value() + 0.01f}));
    // The case leaves to the right and upward. With an upward draw of 1.3 and a strength of 0.15,
    // the factor of ten below gives 1.5 units per second to the right and 1.95 up, on top of the
    // given velocity.
    const Vec3 push =
        (from.Right() + from.Up() * engine::Random::Range(1.1f, 1.5f)) * engine::Random::Range(0.12f, 0.18f);
    // The push is an impulse on a case of unit mass, so it adds straight to the velocity.
    shell->GetOrAddComponent<ShellFlight>()->Launch(velocity + push * 10.0f,
                                                    engine::Random::InsideUnitSphere() * 720.0f);
}

// A reused case keeps its ShellFlight, so both values are replaced outright and nothing of the
// last flight remains. The spin is in degrees per second.
void ShellFlight::Launch(Vec3 velocity, Vec3 spin)
{
    _velocity = velocity;
    _spin = spin;
}

void ShellFlight::OnFrame()
{
    const float dt = Time::Delta();
    // The velocity changes before the position does. From rest, a frame of 0.1 seconds gives
    // -0.981 and a drop of 0.0981 in that same frame.
    _velocity += kGravity * dt;
    GetObject().SetPosition(GetObject().Position() + _velocity * dt);
    // Multiplying on the right turns the case about its own axes, not the world's.
    GetObject().SetRotation(GetObject().Rotation() * Quat{glm::radians(_spin * dt)});
}

void BattleGunBulletEffectManager::InitTemplatePool()
{
    // Only the first call makes pools, so normalBullet must hold its templates by then.
    if (std::exchange(_Init, true))
        return;
    ReadyPoolOf(normalBullet.eimitterEffect, 20, false);
    ReadyPoolOf(normalBullet.shell, 10, false);
    ReadyPoolOf(normalBullet.bullet, 40, false);
}

const BulletGunEffect* BattleGunBulletEffectManager::_GetEffect(BULLET_TYPE bulletType) const
{
    if (bulletType == BULLET_TYPE::STATUS_EFFECT)
        return statusEffectBullet.empty() ? nullptr : &statusEffectBullet.back();
    return bulletType == BULLET_TYPE::POWER_BULLET ? &powerBullet : &normalBullet;
}

const BulletGunEffect* BattleGunBulletEffectManager::GetEffect() const
{
    // The newest status look wins over the current type; once the list is empty, the type decides
    // again. The pointer leads into the list or a member, so use it before the looks change and do
    // not keep it.
    return statusEffectBullet.empty() ? _GetEffect(type) : &statusEffectBullet.back();
}

void BattleGunBulletEffectManager::EraseSEEffect()
{
    if (!statusEffectBullet.empty())
        statusEffectBullet.pop_back();
}

void BattleGunBulletEffectManager::ChangeEffect(BULLET_TYPE bulletType, const BulletGunEffect& effect)
{
    // A status change applies to the newest status look. When there is none in the list, it lands
    // on normalBullet.
    BulletGunEffect* look = bulletType == BULLET_TYPE::POWER_BULLET ? &powerBullet
                            : bulletType == BULLET_TYPE::STATUS_EFFECT && !statusEffectBullet.empty()
                                ? &statusEffectBullet.back()
                                : &normalBullet;
    look->Set(effect);
    // Parts still empty after the set are borrowed from normalBullet. They are taken once, so a
    // later change of normalBullet does not reach this look. For normalBullet itself these steps
    // change nothing.
    if (!look->bullet)
        look->bullet = normalBullet.bullet;
    if (!look->eimitterEffect)
        look->eimitterEffect = normalBullet.eimitterEffect;
    if (!look->shell)
        look->shell = normalBullet.shell;
}

void BattleGunChargingEffect::StartCharging()
{
    if (effectTemplate && target && target->effectManager) {
        // The copies are remembered because they have no planned return here; EndCharging hands
        // them back.
        for (const Ref<zqObjectPoolElement>& shown : target->effectManager->CreateEffect(
                 static_cast<BATTLE_EFFECT_POSITION_TYPE>(effectPosition), effectTemplate))
            effects.push_back(Ref<SceneObject>{shown->GetObject()});
    }
    _soundPlayTime = 0;
    // The flag must be set before the routine starts, or its loop would end at the first check.
    _playSound = true;
    if (audio && chargingSoundClip) {
        audio->clip = chargingSoundClip;
        audio->loop = true;
        audio->Play();
    }
    if (IsActiveAndEnabled())
        StartRoutine(_PlaySound(), "_PlaySound");
}

Routine BattleGunChargingEffect::_PlaySound()
{
    while (_playSound) {
        // The curve is read at the seconds since charging began, so the pitch follows the length
        // of the charge while the clip loops.
        if (audio)
            audio->pitch = chargingSoundPitch.Evaluate(_soundPlayTime);
        _soundPlayTime += Time::Delta();
        co_await engine::NextFrame();
    }
}

void BattleGunChargingEffect::EndCharging()
{
    // The list is emptied as the loop takes it over, so a second EndCharging finds nothing to
    // return twice.
    for (const Ref<SceneObject>& effect : std::exchange(effects, {})) {
        if (const Ref<zqObjectPoolElement> element = effect ? effect->GetComponent<zqObjectPoolElement>() : nullptr)
            element->Despawn();
    }
    if (audio)
        audio->Stop();
    // This ends the pitch routine at its next check, one frame later at most.
    _playSound = false;
    _soundPlayTime = 0;
}

void BattleGunEffectManager::DelAttacked(const AttackedSet& set)
{
    // Only the first matching row is removed; a duplicate would stay in the table.
    if (const auto found =
            std::ranges::find_if(AttackedEffect, [&](const AttackedSet& row) { return row.EqualData(set); });
        found != AttackedEffect.end())
        AttackedEffect.erase(found);
}

const AttackedSet* BattleGunEffectManager::Find(const AttackedSet& set) const
{
    const auto found = std::ranges::find_if(AttackedEffect, [&](const AttackedSet& row) { return row.EqualData(set); });
    // The pointer leads into AttackedEffect, so it holds only until rows are added or removed.
    return found == AttackedEffect.end() ? nullptr : &*found;
}

const AttackedSet* BattleGunEffectManager::Find(BULLET_MATERIAL_TYPE bulletMaterialType,
                                                MATERIAL_TYPE targetMaterialType) const
{
    AttackedSet key;
    key.bulletMaterialType = bulletMaterialType;
    key.targetMaterialType = targetMaterialType;
    return Find(key);
}

Ref<SceneObject> BattleGunEffectManager::RandomFind(BULLET_MATERIAL_TYPE bulletMaterialType,
                                                    MATERIAL_TYPE targetMaterialType) const
{
    const AttackedSet* set = Find(bulletMaterialType, targetMaterialType);
    // A pair without a row, or with a row that lists no effects, falls back to the default effect,
    // which also keeps the draw below from indexing an empty list.
    if (!set || set->effect.empty())
        return defaultAttackedEffect;
    if (set->effect.size() == 1)
        return set->effect.front();
    return set->effect[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set->effect.size())))];
}

void MyGunSubAnimator::Fire()
{
    // The second animator uses the trigger names of MyGunAnimator, so both animation graphs must
    // define the same ones.
    Trigger(animator, MyGunAnimator::trigShoot);
}

void MyGunSubAnimator::Reload()
{
    Trigger(animator, MyGunAnimator::trigReload);
}

void MyGunSubAnimator::ReloadLoopEnd()
{
    Trigger(animator, MyGunAnimator::trigReloadLoopEnd);
}

void MyGunSubAnimator::SwapOut()
{
    Trigger(animator, MyGunAnimator::trigSwapOut);
}

void MyGunAnimator::Fire()
{
    Trigger(animator, trigShoot);
    // The second animator is triggered even when this one has no animator, as each checks its own.
    if (subAnimator)
        subAnimator->Fire();
}

void MyGunAnimator::Reload()
{
    Trigger(animator, trigReload);
    if (subAnimator)
        subAnimator->Reload();
}

void MyGunAnimator::ReloadLoopEnd()
{
    Trigger(animator, trigReloadLoopEnd);
    if (subAnimator)
        subAnimator->ReloadLoopEnd();
}

void MyGunAnimator::SwapOut()
{
    Trigger(animator, trigSwapOut);
    if (subAnimator)
        subAnimator->SwapOut();
}

void BattleGunZoomEffect::Play()
{
    // No copy is kept here, unlike in StartCharging, so this class has no means of ending the
    // effect early.
    if (effectTemplate && target && target->effectManager)
        target->effectManager->Show(static_cast<BATTLE_EFFECT_POSITION_TYPE>(position), effectTemplate);
}
