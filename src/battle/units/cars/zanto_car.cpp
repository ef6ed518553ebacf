/*
 * Runs a player's battle car from setup to wreck. Init gathers hit boxes, breakable parts,
 * pinpoints and tires and prepares the damage effects, SetTracker ties the car to the mover that
 * carries it, and OnFrame turns the wheels from the runner's velocity and the tracker's head
 * angle. A falling HP ratio enters through DamagedCar, which raises the damage level and sets off
 * the matching effects, part breaks and events. Death goes through the animator and comes back by
 * callback to EndFlickFlack, which leads to Explosion; from then on disableWheelUpdate keeps the
 * wheels still.
 */
#include "battle/units/cars/zanto_car.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/camera/in_game_camera_manager.h"
#include "battle/effects/tire_effect.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/damage/damage_number_display.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/in_game_ui.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/player.h"
#include "battle/sound/engine_sound_controller.h"
#include "battle/units/cars/car_body_effects.h"
#include "battle/units/cars/state_parts.h"
#include "battle/units/cars/zanto_car_animator.h"
#include "battle/units/health_system.h"
#include "battle/units/props/boomable.h"
#include "battle/units/shooters/driver.h"
#include "battle/units/unit_emitter.h"
#include "data/assets/resource_manager.h"
#include "data/master/global_value.h"
#include "engine/anim/animator.h"
#include "engine/base/errors.h"
#include "engine/base/random.h"
#include "engine/graph/state_graph.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "platform/native_manager.h"
#include "ui/world/followers.h"

ENGINE_REGISTER(ZantoCar, EndFlickFlack, ChangeLayer, FlickFlack, HideShadow, ShowShadow, HideParts,
                ChangeMaterialNotResearched, CreateHitBox, PinpointFlashStart, ReserveAddForceByGrenadeBoom,
                AddForceByGrenadeBoom, StartPartsPhysics)

namespace {
constexpr float kDriftHeadAngle = 2;
constexpr float kRollPerSpeed = 10;
constexpr float kSteerPerHeadAngle = 5;
constexpr float kMotorcycleLean = -3;
constexpr float kHeadlightHitRange = 0.1f;
constexpr float kChangeLayerDelay = 0.2f;
constexpr float kLevelOneMobilityShare = 0.5f;
} // namespace

void ZantoCar::OnCreate()
{
    fsmCarBrokenState = GetComponent<engine::StateGraph>();
    if (!carAnimator)
        carAnimator = GetComponentInChildren<ZantoCarAnimator>();
    UnitCar::OnCreate();
}

void ZantoCar::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    UnitCar::SetInfo(info);
    // The cast gives null when the info is not a car's. The stats, the maximum HP and the damage
    // levels then stay unset, and the later steps test carInfo for that reason.
    carInfo = info.As<cCarInfo>();
    if (carInfo)
        carStat.InitData(carInfo->stat);
}

void ZantoCar::SetHPGauge(const Ref<ZantoHPGauge>& gauge, bool isLocal)
{
    UnitCar::SetHPGauge(gauge, isLocal);
    if (!carInfo) {
        Debug::LogError("Not Setting Damage Level");
        return;
    }
    // The order matters: DamagedCar reads index 0, 1 and 2 as the limits of the first, second and
    // third level. The last limit is 0, so the third level needs a ratio of zero or less.
    _damageLevels.push_back(carInfo->MalfunctionPoint1);
    _damageLevels.push_back(carInfo->MalfunctionPoint2);
    _damageLevels.push_back(0);
    if (const Ref<ZantoHPGaugeCar> carGauge = gauge.As<ZantoHPGaugeCar>()) {
        carGauge->SetMalfunctionPoint(0, carInfo->MalfunctionPoint1);
        carGauge->SetMalfunctionPoint(1, carInfo->MalfunctionPoint2);
    }
}

Ref<SceneObject> ZantoCar::GetTargetCoreTranform()
{
    const bool back = IsBackRunner();
    // A car that runs behind its opponents shows them its front, so the front pinpoint is the
    // target; otherwise it is the back one. GetPinpointDamageRatio and PinpointFlashStart choose
    // in the same way and have to stay in step with this.
    const Ref<CarPinpoint>& facing = back ? pinpoint_front : pinpoint_back;
    return facing ? Ref<SceneObject>{facing->GetObject()} : nullptr;
}

void ZantoCar::Init()
{
    UnitCar::Init();
    _colliders = GetObject().GetComponentsInChildren<engine::Collider>();
    if (body)
        if (const Ref<engine::Collider> own = body->GetComponent<engine::Collider>())
            own->isTrigger = false;
    hitBoxes.clear();
    for (const Ref<engine::Collider>& collider : _colliders) {
        // Objects with a collider get a hit box here if the template gave them none, and without a
        // marker they count as car body. Both owner fields point back to this car so that a hit
        // can be traced to it.
        const Ref<HitBox> hitBox = collider->GetObject().GetOrAddComponent<HitBox>();
        const Ref<HitBoxDefenseType> marker = collider->GetComponent<HitBoxDefenseType>();
        hitBox->defenseType = marker ? marker->defenseType : DefenseTypeEnum::DefCarBody;
        hitBox->car = this;
        hitBox->Owner = this;
        hitBoxes.push_back(hitBox);
    }
    partsList.clear();
    for (const Ref<StateParts>& part : GetObject().GetComponentsInChildren<StateParts>()) {
        partsList.push_back(part);
        // This has to come after the loop above: InitData looks for existing hit boxes, and a part
        // whose box was not yet added would end up without hit points and break at its first
        // damage.
        part->InitData();
    }
    CreateHealthSystem();
    if (carInfo)
        health->maxHP = carInfo->maxHP;
    for (const Ref<CarPinpoint>& pinpoint : GetObject().GetComponentsInChildren<CarPinpoint>()) {
        if (pinpoint->GetObject().name == "Pinpoint_F") {
            // The front pinpoint vibrates from here on, until Explosion or _ExplosionCar ends it.
            pinpoint_front = pinpoint;
            pinpoint->StartVibration();
        } else if (pinpoint->GetObject().name == "Pinpoint_B") {
            pinpoint_back = pinpoint;
        }
    }
    _MakeDamageLooks();
    tires.clear();
    tires_front.clear();
    tires_back.clear();
    for (const Ref<TireEffect>& tire : GetObject().GetComponentsInChildren<TireEffect>()) {
        tire->Owner = this;
        (tire->frontTire ? tires_front : tires_back).push_back(tire);
        tires.push_back(tire);
    }
}

void ZantoCar::SetTracker(const Ref<Tracker>& t)
{
    tracker = t;
    if (!t)
        return;
    // The parts and tires are taken from the lists that Init fills, so Init has to run before the
    // tracker is set. The parts need the runner for the velocity with which they are thrown off.
    for (const Ref<StateParts>& part : partsList)
        part->runner = t->runner;
    for (const Ref<TireEffect>& tire : tires)
        tire->ShowRunEffect(true);
    // The track mover carries the car.
    for (const Ref<engine::RigidBody>& body : {t->trackerRigidbody, bodyRigidbody})
        if (body) {
            body->isKinematic = true;
            body->useGravity = false;
        }
}

bool ZantoCar::IsPlayerCar() const
{
    const Ref<ZANTO::Player> owner = tracker ? tracker->GetComponent<ZANTO::Player>() : nullptr;
    return owner && owner->playerInfo && owner->playerInfo->playerData &&
           BattlePlayerInfoHolder::Instance()->IsMyPlayer(owner->playerInfo->playerData->player_id);
}

bool ZantoCar::_IsLocalUsersCar() const
{
    return ZANTO::IsLocalUser(player());
}

bool ZantoCar::_IsControlledCar() const
{
    return ZANTO::IsControlled(player());
}

void ZantoCar::OnFirstFrame()
{
    // The hit boxes all start with the car's full HP, not a share of it. With a car of 1000 HP, a
    // part with two boxes therefore sums up to 2000 at its first damage.
    if (health)
        for (const Ref<HitBox>& hitBox : hitBoxes) {
            hitBox->maxHP = health->maxHP;
            hitBox->currentHP = hitBox->oldHP = health->maxHP;
            hitBox->ratio = 1;
        }
    // Physics must not pull the pieces off while the car drives, so the rigid bodies below the car
    // are held still. The body's own is left out here, since SetTracker takes care of
    // bodyRigidbody.
    for (const Ref<engine::RigidBody>& loose : GetObject().GetComponentsInChildren<engine::RigidBody>())
        if (body && &loose->GetObject() != body.Get()) {
            loose->isKinematic = true;
            loose->useGravity = false;
        }
    if (!tracker)
        return;
    const Ref<ZANTO::Player> owner = tracker->GetComponent<ZANTO::Player>();
    SetPlayer(owner);
    if (triggerEventActivator && owner)
        triggerEventActivator->owner = Ref<SceneObject>{owner->GetObject()};
    playerDriver = owner ? owner->GetMainDriver().As<Driver>() : nullptr;
    // Only the local player hears its own engine.
    if (IsPlayerCar() && !soundController && carInfo)
        StartEngineSound();
}

void ZantoCar::OnStart()
{
    UnitCar::OnStart();
    if (body)
        body->ResetLocalTransform();
    wheelRotation = 0;
}

void ZantoCar::OnEndBattle()
{
    UnitCar::OnEndBattle();
    StopEngineSound();
}

void ZantoCar::OnFrame()
{
    if (!tracker)
        return;
    _UpdateCar();
    _WheelUpdate(engine::Time::Delta());
    // The first pass through the wheels is followed by one more reset of the body, so the battle
    // starts with the body at rest on its mover.
    if (firstFrame) {
        if (body)
            body->ResetLocalTransform();
        firstFrame = false;
    }
}

void ZantoCar::_UpdateCar()
{
    if (disableWheelUpdate)
        return;
    // The angle was stored by _WheelUpdate, which runs after this method, so the drift test works
    // with the head angle of the frame before.
    const bool drifting = std::abs(bufferBodyAngle[0].y) > kDriftHeadAngle;
    for (const Ref<TireEffect>& tire : tires) {
        if (drifting)
            tire->Drift();
        else
            tire->DriftSoundOff();
    }
    if (carType == CarType::Sidecar)
        for (const Ref<TireEffect>& tire : tires_front)
            tire->UpdateEffPosition();
}

void ZantoCar::_WheelUpdate(float dt)
{
    if (!tracker || !tracker->runner || disableWheelUpdate)
        return;
    const CarPathRunner& runner = *tracker->runner;
    // A spin that reaches the start angle to either side ends normal driving. FlickFlack sets
    // disableWheelUpdate, so this branch is not entered again on the next frame.
    if (runner.isSpin && std::abs(runner.currentDriftAngle) >= runner.flickFlackStartAngle) {
        FlickFlack();
        return;
    }
    preVelocity = runner.velocity;
    bufferBodyAngle[0].y = tracker->headAngle;
    forwardRot = carType == CarType::Motocycle ? kMotorcycleLean * runner.currentDriftAngle : 0;
    // The roll grows by 10 degrees per unit of speed on each call and wraps at a full turn: at 300
    // degrees, a speed of 12 adds 120 and leaves 420 - 360 = 60.
    wheelRotation += kRollPerSpeed * glm::length(runner.velocity);
    if (wheelRotation >= 360)
        wheelRotation -= 360;
    // The wheels turn five times as far as the head angle, up to the limit: with a maximum of 30,
    // a head angle of 4 gives 20 and one of 8 gives 30 instead of 40. In a spin the sign flips, so
    // the wheels point the other way.
    float steer = std::clamp(kSteerPerHeadAngle * tracker->headAngle, -maxWheelAngle, maxWheelAngle);
    if (runner.isSpin)
        steer = -steer;
    const Quat roll = glm::angleAxis(glm::radians(wheelRotation), engine::kRight);
    for (const Ref<TireEffect>& tire : tires_front) {
        // Steering turns the parent and rolling turns the tire itself. Keeping them on two objects
        // lets the tire roll about its own axle whatever the steering angle is.
        if (const Ref<SceneObject> knuckle = tire->GetObject().Parent())
            knuckle->SetLocalRotation(glm::angleAxis(glm::radians(steer), engine::kUp));
        tire->GetObject().SetLocalRotation(roll);
    }
    for (const Ref<TireEffect>& tire : tires_back)
        tire->GetObject().SetLocalRotation(roll);
    if (playerDriver)
        playerDriver->SetWheelAngle(steer, maxWheelAngle);
}

void ZantoCar::DamagedCar(float hpRatio)
{
    // Levels only rise, and the worst limit is tested first, so a heavy hit can jump over a level.
    // With limits of 0.6, 0.3 and 0, a drop from 1 to 0.25 goes straight to Damaged2, without the
    // effect or the mobility loss of Damaged1; a later 0.2 changes nothing, and 0 brings Damaged3.
    if (_curDamageLevel == DamagedLevel::Damaged3 || _damageLevels.size() < 3)
        return;
    DamagedLevel level;
    if (hpRatio <= _damageLevels[2])
        level = DamagedLevel::Damaged3;
    else if (_curDamageLevel >= DamagedLevel::Damaged2)
        return; // NOLINT(bugprone-branch-clone): a level reached already is not met again
    else if (hpRatio <= _damageLevels[1])
        level = DamagedLevel::Damaged2;
    else if (_curDamageLevel >= DamagedLevel::Damaged1)
        return;
    else if (hpRatio <= _damageLevels[0])
        level = DamagedLevel::Damaged1;
    else
        return;

    // The stored level is updated after the switch, so the log shows the level the car is leaving.
    Debug::LogFormat("[DamageCar]", " CAR HP :{0} LEVEL :{1}", hpRatio, EnumName(_curDamageLevel));
    const Ref<ZantoCarBase> base = BaseCar();
    switch (level) {
    case DamagedLevel::Damaged1:
        if (base && base->crash1BoomEff)
            _ShowCrashEffect(crash1BoomEffect);
        if (carStat.OriginCarStat) {
            // Half of the original mobility is lost, less the share that the car's option saves. A
            // mobility of 100 puts 50 at stake, and an option ratio of 0.2 saves 10 of it, so the
            // added mobility falls by 40.
            const float lost = kLevelOneMobilityShare * carStat.OriginCarStat->mobility;
            carStat.SetAddMobility(carStat.AddMobility() -
                                   (lost - lost * carStat.optionStat.carDamage1MobilityReduleRatio));
        }
        _Reaction(level);
        break;
    case DamagedLevel::Damaged2:
        if (base && base->crash2BoomEff)
            _ShowCrashEffect(crash2BoomEffect);
        for (const Ref<StateParts>& part : partsList)
            part->BreakParts();
        _Reaction(level);
        if (emitter)
            emitter->ResetToOriginMaterials();
        if (fsmCarBrokenState)
            fsmCarBrokenState->SendEvent("Boom");
        break;
    default:
        if (base && base->crash3BoomEff)
            _ShowCrashEffect(crash3BoomEffect);
        if (_flameEffect)
            _flameEffect->SetActive(true);
        if (emitter)
            emitter->ResetToOriginMaterials();
        if (fsmCarBrokenState)
            fsmCarBrokenState->SendEvent("Boom2");
        _Reaction(level);
        break;
    }
    _curDamageLevel = level;
    // The event is found by adding the level's number to the first damage event, so the two enums
    // have to keep matching order and spacing.
    const auto event = static_cast<BATTLE_EVENT_TYPE>(static_cast<int32_t>(BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE01) +
                                                      static_cast<int32_t>(level));
    eventCallbackHandler.CallEvent(event, static_cast<float>(event));
    if (_IsControlledCar())
        if (const auto native = NativeManager::Existing()) {
            using Vibration = NativeManager::VIBRATE_TYPE;
            native->Viberate(level == DamagedLevel::Damaged1   ? Vibration::CAR_DAMAGED_LEVEL_01
                             : level == DamagedLevel::Damaged2 ? Vibration::CAR_DAMAGED_LEVEL_02
                                                               : Vibration::CAR_DAMAGED_LEVEL_03);
        }
}

void ZantoCar::_MakeDamageLooks()
{
    // Each level's look is made here, switched off, so that reaching a level in the middle of a duel only switches it
    // on. A car made again starts from fresh looks.
    for (Ref<SceneObject>* made :
         {&endBoomEffect, &crash1BoomEffect, &crash2BoomEffect, &crash3BoomEffect, &_flameEffect})
        if (*made) {
            (*made)->Destroy();
            *made = {};
        }
    // The level is reset before the early return, so a car without a base template also starts
    // undamaged.
    _curDamageLevel = DamagedLevel::NonDamaged;
    const Ref<ZantoCarBase> base = BaseCar();
    if (!base)
        return;
    const auto copy = [this](const Ref<SceneObject>& effect) -> Ref<SceneObject> {
        if (!effect)
            return {};
        // The copy becomes a child of the car and takes its present pose. An effect that the
        // template leaves empty gives an empty reference, which later uses have to test for.
        const Ref<SceneObject> made = engine::Instantiate(effect, Ref<SceneObject>{GetObject()});
        made->SetPosition(GetObject().Position());
        made->SetRotation(GetObject().Rotation());
        made->SetActive(false);
        return made;
    };
    endBoomEffect = copy(base->endBoomEff);
    // The smoke of a crash is let go of the car and rides with it without turning with it.
    const Ref<SceneObject> followed = carModel ? Ref<SceneObject>{carModel} : Ref<SceneObject>{GetObject()};
    for (const auto& [made, effect] :
         {std::pair{&crash1BoomEffect, base->crash1BoomEff}, std::pair{&crash2BoomEffect, base->crash2BoomEff},
          std::pair{&crash3BoomEffect, base->crash3BoomEff}}) {
        *made = copy(effect);
        if (!*made)
            continue;
        (*made)->SetParent({});
        const Ref<PositionFollow> follow = (*made)->GetOrAddComponent<PositionFollow>();
        follow->target = followed;
        follow->useAutoOffset = false;
        follow->damping = 0;
    }
    if (flameEffect && carFirePivot) {
        _flameEffect = engine::Instantiate(Ref<SceneObject>{flameEffect}, Ref<SceneObject>{carFirePivot});
        _flameEffect->SetLocalPosition({});
        _flameEffect->SetLocalRotation(Quat{1, 0, 0, 0});
        _flameEffect->SetActive(false);
    }
}

void ZantoCar::_ShowCrashEffect(const Ref<SceneObject>& effect)
{
    if (!effect)
        return;
    // The effect was made at Init and the car has turned since, so its pose is set again before it
    // is switched on.
    effect->SetPosition(GetObject().Position());
    effect->SetRotation(GetObject().Rotation());
    effect->SetActive(true);
}

void ZantoCar::_Reaction(DamagedLevel level)
{
    // The player feels its own car through the camera; everyone else's car shakes and shows its level.
    if (_IsControlledCar()) {
        if (const auto& camera = GameManager::Instance()->cameraManager)
            camera->PlayCameraAnimation(CameraAnimation::GrenadeBoom);
        return;
    }
    PlayShaking();
    if (const auto hud = GameManager::Instance()->inGameUI(); hud && hud->damageDisplay)
        hud->damageDisplay->ShowCarDamageLevelUI(this, level);
}

void ZantoCar::CarPartHitted(const Ref<HitBox>& hitbox, Vec3 point, float pinpointDamageRatio)
{
    // Hits on the local user's own car are not shown here, nor are hits on a car that is already
    // dead.
    if (_IsLocalUsersCar() || !health || health->dead || !hitbox)
        return;
    hitbox->FlashStart();
    for (const Ref<HeadlightController>& headlight : headlightList)
        if (headlight && headlight->IsActive())
            headlight->CheckBroken(point, kHeadlightHitRange);
}

float ZantoCar::GetPinpointDamageRatio(const engine::Ray& ray, const engine::RaycastHit& hit, const Ref<HitBox>& hitbox)
{
    if (!pinpoint_front || !pinpoint_back)
        return 0;
    // A hit on a tire counts in full, whatever the ray's distance from the pinpoint. This is
    // tested only once both pinpoints are known to exist; a car that lacks one gives 0, even for
    // its tires.
    if (hitbox)
        for (const Ref<TireEffect>& tire : tires)
            if (&tire->GetObject() == &hitbox->GetObject())
                return 1;
    const bool back = IsBackRunner();
    return (back ? pinpoint_front : pinpoint_back)->GetRatio(ray);
}

void ZantoCar::PlayShaking()
{
    if (carAnimator)
        carAnimator->PlayShaking();
}

void ZantoCar::OnDie()
{
    if (!carAnimator || !carAnimator->animator) {
        // Without an animator to play the death, the car dies at once.
        EndFlickFlack();
        return;
    }
    // The callback is set before the animation starts, because EndFlickFlack takes an empty
    // callback as a sign that the death steps have already run. The base class's OnDie is left to
    // that method.
    carAnimator->explosionCallback = {this, &ZantoCar::EndFlickFlack};
    carAnimator->PlayFlickFlack(engine::Random::Range(0.0f, 1.0f));
}

void ZantoCar::EndFlickFlack()
{
    if (carAnimator && carAnimator->animator) {
        // The death steps run once.
        if (!carAnimator->explosionCallback)
            return;
        // Clearing the callback before the steps below means that a second call, even one made
        // from within them, returns at the test above.
        carAnimator->explosionCallback = {};
    }
    // The base method calls the virtual Explosion, so the car's own version below runs from here.
    UnitCar::OnDie();
    HideShadow();
    StopEngineSound();
    if (_flameEffect)
        _flameEffect->SetActive(false);
}

void ZantoCar::Explosion()
{
    if (bodyRigidbody) {
        bodyRigidbody->interpolate = true;
        bodyRigidbody->collisionDetection = engine::CollisionDetection::Continuous;
    }
    disableWheelUpdate = true;
    // The track must stop moving the car before the blast, or it would keep carrying the wreck
    // along the path.
    if (tracker) {
        if (tracker->trackBehaviour)
            tracker->trackBehaviour->movementTrackOnly = true;
        if (tracker->runner)
            tracker->runner->DisableFrameMove();
    }
    UnitCar::Explosion();
    if (endBoomEffect) {
        endBoomEffect->SetActive(true);
        endBoomEffect->SetPosition(GetObject().Position());
        endBoomEffect->SetRotation(GetObject().Rotation());
        // Once placed, the effect is let go of the car, so it does not follow the wreck as it is
        // thrown about.
        endBoomEffect->SetParent({});
    }
    for (const Ref<HeadlightController>& headlight : headlightList)
        if (headlight && headlight->IsActive())
            headlight->Broken();
    if (pinpoint_front)
        pinpoint_front->EndVibration();
    // The wreck keeps the pose of its explosion moment.
    if (carAnimator) {
        carAnimator->SetEnabled(false);
        if (carAnimator->animator)
            carAnimator->animator->SetEnabled(false);
    }
    SetEnabled(false);
    // After this delay ChangeLayer sets the trigger flags once more, this time over the colliders
    // that Init collected.
    CallAfter(kChangeLayerDelay, &ZantoCar::ChangeLayer);
}

void ZantoCar::ChangeLayer()
{
    const engine::Layer board = engine::Layer{"BulletBoard"};
    // Only the colliders on the board layer remain triggers; the others become solid. The list
    // dates from Init, so a collider may be gone by now, which the null test covers.
    for (const Ref<engine::Collider>& collider : _colliders)
        if (collider)
            collider->isTrigger = collider->GetObject().layer == board;
}

void ZantoCar::FlickFlack()
{
    // This blows the car up in the middle of a spin without running the death steps of
    // EndFlickFlack. The tracker is given no movement first, so the path does not act on the car
    // any more.
    disableWheelUpdate = true;
    if (tracker) {
        tracker->SetBehaviour(ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::NONE);
        if (tracker->runner)
            tracker->runner->DisableFrameMove();
    }
    Explosion();
}

void ZantoCar::ResetExplosion()
{
    UnitCar::ResetExplosion();
    if (carAnimator) {
        carAnimator->SetEnabled(true);
        if (carAnimator->animator)
            carAnimator->animator->SetEnabled(true);
    }
}

void ZantoCar::Disable()
{
    UnitCar::Disable();
}

void ZantoCar::HideShadow()
{
    if (shadowProjector)
        shadowProjector->SetActive(false);
}

void ZantoCar::ShowShadow()
{
    if (shadowProjector)
        shadowProjector->SetActive(true);
}

void ZantoCar::StartEngineSound()
{
    if (!soundController) {
        // Without it the car runs silent.
        const Ref<SceneObject> original = ResourceManager::Instance()->TryLoadAssetFromAssetBundle<SceneObject>(
            "car", "Sound", LoadedAssetType::InGameAsset);
        if (!original)
            return;
        soundController =
            engine::Instantiate(original, Ref<SceneObject>{GetObject()})->GetComponent<EngineSoundController3>();
    }
    // An existing controller is set up again rather than made a second time. Without car info the
    // sound index falls back to 0.
    if (soundController)
        soundController->Init(this, carInfo ? carInfo->SoundIdx : 0);
}

void ZantoCar::StopEngineSound()
{
    if (soundController)
        soundController->Stop();
}

void ZantoCar::StartPartsPhysics(const Ref<SceneObject>& g)
{
    if (!g)
        return;
    const Ref<engine::RigidBody> piece = g->GetComponent<engine::RigidBody>();
    if (!piece)
        return;
    static const std::set<std::string_view> kLoose{"Bonnet", "Trunk", "SpareTire", "Bumper_F", "Bumper_B"};
    // Pieces with one of these names are set free to fall; a piece with another name is pinned in
    // place, even if it was loose before.
    const bool falls = kLoose.contains(g->name);
    piece->isKinematic = !falls;
    piece->useGravity = falls;
}

void ZantoCar::_ExplosionCar(Vec3 velocity)
{
    if (!bodyRigidbody)
        return;
    bodyRigidbody->interpolate = true;
    bodyRigidbody->collisionDetection = engine::CollisionDetection::Continuous;
    // The body has been kinematic since the tracker was set. It has to be freed before the
    // velocity, force and torque below, as a kinematic body does not respond to forces.
    bodyRigidbody->isKinematic = false;
    bodyRigidbody->useGravity = true;
    bodyRigidbody->SetVelocity(velocity);
    bodyRigidbody->drag = 0.2f;
    bodyRigidbody->angularDrag = 0.1f;
    if (tracker)
        bodyRigidbody->SetAngularVelocity(tracker->angularVel);
    const ServerConstants defaults;
    // The limits come from the loaded global values if there are any, otherwise from the defaults
    // of a fresh ServerConstants.
    const ServerConstants& constants = GlobalValue::Existing() ? *GlobalValue::Existing() : defaults;
    const float force = engine::Random::Range(constants.flckForceMin, constants.flckForceMax);
    const float torque = engine::Random::Range(constants.flckTorqueMin, constants.flckTorqueMax);
    // The velocity gives only the direction, since the vector is normalized: (4, 3, 0) becomes
    // (0.8, 0.6, 0), and a force of 10 makes it (8, 6, 0). The height of at least 3 keeps the
    // length above zero, so a car standing still is thrown straight up.
    bodyRigidbody->AddForce(glm::normalize(Vec3{velocity.x, engine::Random::Range(3.0f, 4.0f), velocity.z}) * force,
                            engine::ForceMode::Impulse);
    const float side = tracker && tracker->runner && tracker->runner->currentDriftAngle < 0 ? -1.0f : 1.0f;
    Vec3 onSphere = engine::Random::InsideUnitSphere();
    // A zero vector cannot be normalized, so that rare draw is replaced by the up axis.
    onSphere = glm::length(onSphere) > 0 ? glm::normalize(onSphere) : engine::kUp;
    // Forward plus three quarters of right has a length of 1.25, scaled to between 2.5 and 3.75.
    // That outweighs the random unit vector, so the sum cannot vanish, and the side of the drift
    // decides which way the car tumbles.
    const Vec3 spin =
        onSphere + (GetObject().Forward() + GetObject().Right() * 0.75f) * engine::Random::Range(2.0f, 3.0f) * side;
    bodyRigidbody->AddTorque(glm::normalize(spin) * torque, engine::ForceMode::Impulse);
    for (const Ref<TireEffect>& tire : tires) {
        tire->DriftEnd();
        tire->ShowRunEffect(false);
        // The tires are hung directly on the body so that they fly along with it instead of
        // staying on their steering parents.
        if (body)
            tire->GetObject().SetParent(body);
    }
    for (const Ref<StateParts>& part : partsList)
        part->BreakParts();
    if (pinpoint_front)
        pinpoint_front->EndVibration();
}

void ZantoCar::HideParts()
{
    for (const Ref<StateParts>& part : partsList)
        if (part)
            part->GetObject().SetActive(false);
}

void ZantoCar::ChangeMaterialNotResearched()
{
    for (const Ref<engine::Renderer>& renderer : GetObject().GetComponentsInChildren<engine::Renderer>())
        renderer->GetMaterial() = notResearchedMaterial;
}

void ZantoCar::CreateHitBox()
{
    // Hit boxes come first, because InitData gathers those it finds. Unlike Init, this sets
    // neither owner nor defense type.
    for (const Ref<engine::Collider>& collider : GetObject().GetComponentsInChildren<engine::Collider>())
        collider->GetObject().GetOrAddComponent<HitBox>();
    for (const Ref<StateParts>& part : GetObject().GetComponentsInChildren<StateParts>())
        part->InitData();
}

void ZantoCar::OnSplashDamage(const Ref<HitBox>& hitbox, float damage, float maxHp)
{
    if (maxHp <= 0)
        return;
    for (const Ref<StateParts>& part : partsList)
        if (part && (!hitbox || &part->GetObject() != &hitbox->GetObject()))
            part->Damage(damage, maxHp);
}

void ZantoCar::PinpointFlashStart(float ratio)
{
    const bool back = IsBackRunner();
    if (const Ref<CarPinpoint>& pinpoint = back ? pinpoint_front : pinpoint_back)
        pinpoint->FlashStart(ratio);
}

void ZantoCar::ReserveAddForceByGrenadeBoom(float ratio)
{
    if (ratio <= 0)
        return;
    grenadeBoomRatio = ratio;
    // The stronger the blast, the sooner the reaction: a ratio of 1 waits 0.1, one of 0.5 waits
    // 0.1 + 0.05 * 0.5 = 0.125, and a ratio near zero waits almost 0.15.
    CallAfter(0.1f + 0.05f * (1 - ratio), &ZantoCar::AddForceByGrenadeBoom);
}

void ZantoCar::AddForceByGrenadeBoom()
{
    // The car may have died during the delay, so its state is tested now and not when the call was
    // reserved. The reaction is a flash of the hit boxes; no force is applied here.
    if (_IsLocalUsersCar() || !health || health->dead)
        return;
    for (const Ref<HitBox>& hitBox : health->hitBoxes)
        if (hitBox)
            hitBox->FlashStart();
}
