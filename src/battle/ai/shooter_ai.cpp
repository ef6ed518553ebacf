/*
 * Keeps a computer-controlled gunner's blackboard current, fits its personality to the gun in hand
 * and turns the chosen target into an aim direction. Init fills in missing parts and copies the
 * personality from the AI info; it reads OwnerShooter, so SetOwner has to come first. After that,
 * ticks wear damage down and update danger, stance and reload, while AddEvent feeds in hits, shots
 * and stance changes through a routine. The sensor picks the target on its own random timer; the
 * targetter reads it from there in UpdateAim and passes a smoothed direction to the gun manager.
 */
#include "battle/ai/shooter_ai.h"

#include "battle/ai/ai_units.h"
#include "battle/ai/custom_ai.h"
#include "battle/ai/track/track_math.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/hands/gun_hands.h"
#include "battle/guns/magazine.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/ai_info.h"
#include "data/battle/unit_info.h"
#include "engine/base/random.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/scene/time.h"
#include "tools/developer_skill_test.h"

ENGINE_REGISTER(ShooterAI)

namespace {

constexpr float kDamageDecay = -0.05f;
constexpr float kTick = 0.1f;
/// Bursts this far apart never come in a battle.
constexpr float kStupidPause = 9999;
constexpr float kAimPointRedrawMax = 5;

// Gives null as soon as one link from the shooter to its AI info is missing, so callers need a
// fallback: Init keeps the default personality, _SetFireAIData the current values.
const cShooterAIInfo* InfoOf(const Ref<Shooter>& shooter)
{
    if (!shooter || !shooter->info || !shooter->info->shooterBaseInfo)
        return nullptr;
    return shooter->info->shooterBaseInfo->AIInfo.Get();
}

} // namespace

// ShooterAISensor

void ShooterAISensor::Init()
{
    // The random first wait spreads the target searches of gunners created together over different
    // frames.
    ticker.Init(engine::Random::Range(0.5f, 1.0f));
    ticker.SetCallBack({this, &ShooterAISensor::_TargetUpdate});
    ticker.StartTimer();
}

void ShooterAISensor::Update(float dt)
{
    UnitAISensor::Update(dt);
    ticker.Update(dt);
}

void ShooterAISensor::_TargetUpdate()
{
    _SelectTarget_Temp();
    // Later waits are drawn anew from 0 to 0.5, shorter than the first, so the choices follow no
    // fixed beat.
    ticker.Init(engine::Random::Range(0.0f, 0.5f));
    ticker.StartTimer();
}

// ShooterAITargetter_normal

void ShooterAITargetter_normal::Init(const Ref<Unit>& unit)
{
    AITargetter::Init(unit);
    // Null for a unit that is not a Shooter; UpdateAim then returns before it touches a gun.
    myShooter = dynamic_cast<Shooter*>(unit.Get());
    myShooterAI = myAI;
}

// Works at two rates: now and then it redraws which point to aim at and how far to miss, and on
// each call it moves nowAimDirection some way toward that point. With immediately set, the
// smoothing time is 0 instead of 1 - aimSpeed.
void ShooterAITargetter_normal::UpdateAim(bool immediately)
{
    if (!myShooter)
        return;
    const Ref<BattleGunManager> guns = myShooter->gunManager;
    if (guns && static_cast<int32_t>(guns->GetNowGunSlot()) != selectedGunSlot)
        unitGun = dynamic_cast<BulletGun*>(guns->selectedGun().Get());
    const auto* ai = dynamic_cast<ShooterAI*>(myShooterAI.Get());
    if (!ai || !ai->sensor || !ai->shooterAIPersonalData)
        return;
    const ShooterAIPersonalData& personality = *ai->shooterAIPersonalData;
    targetUnit = ai->sensor->GetTarget();
    if (targetUnit) {
        const float now = engine::Time::RealNow();
        // Both stored times start at 0, so the first call with a target draws at once.
        if (now > _oldTime + _nextTargetCheckTime) {
            _nextTargetCheckTime = engine::Random::Range(0.0f, kAimPointRedrawMax);
            _oldTime = now;
            // A miss drawn afresh every physics step would be averaged away by the smoothing below, and every
            // gunner would aim within a few centimetres whatever its accuracy; held, it shows in the hits.
            _aimError = track::InsideUnitSphere() * (1 - personality.accuracy);
            // At a rate of 1 nothing is drawn and the stored type stands. At 0.7, about seven
            // draws in ten choose the core and the rest the body.
            if (personality.targetCoreRate < 1)
                _lastTargeType = engine::Random::Range(0.0f, 1.0f) < personality.targetCoreRate
                                     ? static_cast<int32_t>(UNIT_TRANSFORM_TYPE::UNIT_CORE)
                                     : static_cast<int32_t>(UNIT_TRANSFORM_TYPE::UNIT_BODY);
        }
        // A unit that lacks the wanted point leaves the previous targetTransform in use.
        if (const Ref<SceneObject> point =
                targetUnit->GetTargetTranform(static_cast<UNIT_TRANSFORM_TYPE>(_lastTargeType)))
            targetTransform = point;
    }
    // Losing the target does not clear targetTransform, so the gunner goes on aiming at the last
    // point for as long as that exists.
    if (!unitGun || !targetTransform || !guns)
        return;
    const Ref<SceneObject> muzzle = unitGun->gunController ? unitGun->gunController->GetNowGunMuzzle() : nullptr;
    const Vec3 from = muzzle ? muzzle->Position() : myShooter->GetObject().Position();
    const Vec3 aimPoint = targetTransform->Position();
    // The error is a distance at the target, added before normalizing, so its angle shrinks with
    // range: a miss of 0.5 across the line of fire is about 2.9 degrees at 10 units but 0.6 at 50.
    targetAimDirection = engine::Normalized(aimPoint - from + _aimError);
    // A blend of two unit vectors is shorter than 1, hence the second normalizing.
    nowAimDirection =
        engine::Normalized(track::SmoothDamp(nowAimDirection, targetAimDirection, aimDirectionVelocity,
                                             immediately ? 0 : 1 - personality.aimSpeed, engine::Time::Delta()));
    guns->SetAim(nowAimDirection);
    guns->aimDirctionUpdateTime = engine::Time::Now();
    // The true point, without the error that the aim direction carries.
    guns->aimTargetPos = aimPoint;
}

// ShooterAI

void ShooterAI::SetOwner(const Ref<Unit>& owner)
{
    UnitAI::SetOwner(owner);
    OwnerShooter = dynamic_cast<Shooter*>(owner.Get());
}

void ShooterAI::Init()
{
    // Parts that are already set are kept, and the defaults are made ahead of UnitAI::Init so that
    // the base class finds the shooter's own types in place.
    if (!AIData)
        AIData = std::make_shared<ShooterAIData>();
    if (!AIPersonalData)
        AIPersonalData = std::make_shared<ShooterAIPersonalData>();
    if (!sensor)
        sensor = std::make_shared<ShooterAISensor>(this);
    UnitAI::Init();
    // These typed views share ownership with the base pointers and are null if a part of another
    // type was supplied, which is why later code tests them.
    shooterAIData = std::dynamic_pointer_cast<ShooterAIData>(AIData);
    shooterAIPersonalData = std::dynamic_pointer_cast<ShooterAIPersonalData>(AIPersonalData);
    if (!targetter) {
        targetter = std::make_shared<ShooterAITargetter_normal>();
        targetter->Init(OwnerShooter);
    }
    // Without AI info the defaults of ShooterAIPersonalData stay in force.
    if (const cShooterAIInfo* info = InfoOf(OwnerShooter); info && shooterAIPersonalData) {
        ShooterAIPersonalData& personality = *shooterAIPersonalData;
        personality.sensitivity = info->Sensitivity;
        personality.crouchFrequencyTime = info->CrouchFrequencyTime;
        personality.aggressiveness = info->Aggresiveness;
        personality.accuracy = info->Accuracy;
        personality.targetCoreRate = info->CoreTargetRate;
        personality.aimSpeed = info->AimSpeed;
        personality.careful = info->Careful;
    }
    behaviorTreeBinder.InitAssets(this);
    customAIController = GetObject().AddComponent<CustomAIController>();
}

void ShooterAI::Ready()
{
    UnitAI::Ready();
    if (targetter)
        targetter->UpdateAim(false);
}

void ShooterAI::UpdataBTreeBinder()
{
    if (OwnerUnit)
        behaviorTreeBinder.ResetSkillData(OwnerUnit->player());
}

// A gun without AI info still goes to the tree, but the firing rhythm of the gun before it stays.
void ShooterAI::ResetGunAIData(const Ref<GunBase>& gun)
{
    if (!gun)
        return;
    if (gun->gunInfo && gun->gunInfo->gunAI)
        _SetFireAIData(*gun->gunInfo->gunAI);
    behaviorTreeBinder.AttachGunAIData(gun);
}

void ShooterAI::_SetFireAIData(const cGunAIInfo& info)
{
    if (!shooterAIPersonalData)
        return;
    ShooterAIPersonalData& personality = *shooterAIPersonalData;
    const Ref<DeveloperSkillTest> developer = DeveloperSkillTest::Existing();
    // Returns before the gun's values are read, so burst lengths, crouch time and aggressiveness
    // keep what they had.
    if (developer && developer->stupidAI) {
        personality.fireTermSecMin = personality.fireTermSecMax = kStupidPause;
        return;
    }
    personality.fireTermSecMin = info.FireTermSecMin;
    personality.fireTermSecMax = info.FireTermSecMax;
    personality.fireSequentialMin = info.FireSequentialMin;
    personality.fireSequentialMax = info.FireSequentialMax;
    // Scaling starts from the gunner's own info, not from the personality that the last gun
    // already scaled; otherwise the values would drift with each change of gun.
    const cShooterAIInfo* own = InfoOf(OwnerShooter);
    const float crouch = own ? own->CrouchFrequencyTime : personality.crouchFrequencyTime;
    const float aggressive = own ? own->Aggresiveness : personality.aggressiveness;
    constexpr float kCrouchMax = ShooterAIPersonalData::CROUCH_FREQ_TIME_MAX;
    constexpr float kAggressiveMax = ShooterAIPersonalData::AGGRESSIVE_MAX;
    const float crouchLow = info.CrouchFreMinRatio * kCrouchMax;
    const float crouchHigh = info.CrouchFreMaxRatio * kCrouchMax;
    // Maps the gunner's 0 to 20 onto the gun's band. With ratios 0.2 and 0.6 the band is 4 to 12,
    // and an own value of 5 gives 4 + 8 * 5 / 20 = 6.
    personality.crouchFrequencyTime = crouchLow + (crouchHigh - crouchLow) * crouch / kCrouchMax;
    const float aggressiveLow = info.AggressiveMinRatio * kAggressiveMax;
    const float aggressiveHigh = info.AggressiveMaxRatio * kAggressiveMax;
    personality.aggressiveness = aggressiveLow + (aggressiveHigh - aggressiveLow) * aggressive / kAggressiveMax;
}

void ShooterAI::_UpdateTickAIData()
{
    if (!shooterAIData)
        return;
    ShooterAIData& data = *shooterAIData;
    // The order matters: danger is worked out from the decayed damage, and the stance then reads
    // the new danger.
    _AddData(data.damaged, kDamageDecay);
    _UpdateAggro();
    _AddData(data.aggro, data.aggro + 1);
    if (ownerHealth && ownerHealth->maxHP > 0) {
        const float hpRatio = ownerHealth->currentHP() / ownerHealth->maxHP;
        // Recent damage weighs four times as much as lost health, and the 0.2 brings the sum back
        // to at most 1. Half the health gone with damaged at 0.5 gives (0.5 + 2) * 0.2 = 0.5.
        _SetData(data.danger, (1 - hpRatio + data.damaged * 4) * 0.2f);
    }
    _UpdateStance();
    _UpdateReload();
}

// Moves crouch_stand according to the stance the shooter is really in; in other states the value
// holds. The caller has already checked shooterAIData.
void ShooterAI::_UpdateStance()
{
    if (!OwnerShooter || !shooterAIPersonalData)
        return;
    ShooterAIData& data = *shooterAIData;
    const ShooterAIPersonalData& personality = *shooterAIPersonalData;
    const float g = personality.aggressiveness;
    const float s = personality.sensitivity;
    const float d = data.danger;
    const float period = data.crouch_standTime;
    float step = 0;
    float bound = 0;
    if (AIUnits::IsIn(*OwnerShooter, SHOOTER_STATE::CROUCH)) {
        // Aggressiveness speeds the fill and danger slows it to as little as half. With g = 0.5,
        // no danger and a period of 2, a tick adds 0.1 / 2 = 0.05.
        step = (g + g * (1 - d)) * kTick;
        bound = 1;
    } else if (AIUnits::IsIn(*OwnerShooter, SHOOTER_STATE::STAND)) {
        const float h = 1 - g;
        // Danger hastens the drain, scaled by sensitivity. With g = 0.5, d = 0.5, s = 1 and a
        // period of 2, a tick takes off 0.3 / 2 = 0.15.
        step = (h + h * d * s * 10) * -kTick;
        bound = 0;
    } else {
        return;
    }
    // A period drawn as 0 would divide by nothing: a step then goes straight to its bound, and no step stays none.
    if (period == 0) {
        if (step != 0)
            _SetData(data.crouch_stand, bound);
        return;
    }
    _AddData(data.crouch_stand, step / period);
}

void ShooterAI::_UpdateReload()
{
    if (!OwnerShooter || !OwnerShooter->gunManager)
        return;
    const Ref<GunBase> gun = OwnerShooter->gunManager->selectedGun();
    if (!gun || !gun->magazine)
        return;
    ShooterAIData& data = *shooterAIData;
    const float ratio = gun->magazine->GetMagazineRatio();
    const float start = shooterAIPersonalData->reloadBulletRatioStart;
    if (ratio <= start) {
        data.reload += start > 0 ? ratio * (start * kTick) / start : 0;
        data.reload = std::min(data.reload, 1.0f);
    } else {
        // A magazine above the start ratio, such as a refilled one, drops the request at once.
        data.reload = 0;
    }
}

// Draws in thousandths: 400 with a frequency of 5 gives 2 seconds. A draw of 0 is possible, and
// _UpdateStance handles it.
float ShooterAI::_DrawStanceTime() const
{
    const float frequency = shooterAIPersonalData ? shooterAIPersonalData->crouchFrequencyTime : 0;
    return static_cast<float>(engine::Random::Range(0, 1000)) * 0.001f * frequency;
}

void ShooterAI::AddEvent(ZANTO::AI_EVENT_TYPE type, float amount)
{
    if (!GetObject().IsActive())
        return;
    StartRoutine(_ApplyEvent(type, amount));
}

// The parameters are taken by value because they must outlive AddEvent's call across the wait.
Routine ShooterAI::_ApplyEvent(ZANTO::AI_EVENT_TYPE type, float amount)
{
    co_await engine::Seconds(0);
    if (!shooterAIData || !shooterAIPersonalData)
        co_return;
    ShooterAIData& data = *shooterAIData;
    using ZANTO::AI_EVENT_TYPE;
    switch (type) {
    case AI_EVENT_TYPE::DAMEGE:
        // A hit reported as 0.05 at sensitivity 0.5 adds 0.05 * 10 * 0.5 = 0.25.
        _AddData(data.damaged, amount * dangerRatio * shooterAIPersonalData->sensitivity);
        break;
    case AI_EVENT_TYPE::STAND:
    case AI_EVENT_TYPE::CROUCH:
        state = type;
        // The new period changes the pace from here on; crouch_stand itself goes on from where it
        // was.
        data.crouch_standTime = _DrawStanceTime();
        break;
    case AI_EVENT_TYPE::SHOOT: _AddData(data.aggro, 0.2f); break;
    default: break;
    }
}
