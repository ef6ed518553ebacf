#pragma once

#include "core/prelude.h"

namespace engine {
class TextInput;
class Toggle;
} // namespace engine
class DropDownList;

/// The aim and recoil values of the tuning store: shown when the panel first draws, each stored as it is typed.
class BattleTestOption_Aim : public Component {
public:
    void SetMinIncrement();
    void SetMaxIncrement();
    void SetRecoilAngle();
    void SetMaxRecoilRadius();
    void SetMaxSpreadRadius();
    void SetDecrement();
    void SetDeTriggerDecrement();
    void SetRecoilWeight();
    void SetCameraFollowRatio();
    void SetRecoilSpeed();

    Ref<engine::TextInput> minIncrement;
    Ref<engine::TextInput> maxIncrement;
    Ref<engine::TextInput> recoilAngle;
    Ref<engine::TextInput> maxRecoilRadius;
    Ref<engine::TextInput> maxSpreadRadius;
    Ref<engine::TextInput> decrement;
    Ref<engine::TextInput> deTriggerDecrement;
    Ref<engine::TextInput> recoilWeight;
    Ref<engine::TextInput> cameraFollowRatio;
    Ref<engine::TextInput> recoilSpeed;

private:
    void OnFirstFrame() override;
    /// Space freezes the pad's aim, and frees it again.
    void OnFrame() override;

    ENGINE_COMPONENT(BattleTestOption_Aim, Component, minIncrement, maxIncrement, recoilAngle, maxRecoilRadius,
                     maxSpreadRadius, decrement, deTriggerDecrement, recoilWeight, cameraFollowRatio, recoilSpeed)
};

/// How far and how long a throw flies for a drag.
class BattleTestOption_Ctrl : public Component {
public:
    void SetThrowSensitive();
    void SetThrowFlyTime();

    Ref<engine::TextInput> throwSensitive;
    Ref<engine::TextInput> throwFlyTime;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(BattleTestOption_Ctrl, Component, throwSensitive, throwFlyTime)
};

/// How the enemy cars move; the switch of their AI is shown but changes nothing.
class BattleTestOption_Enemy : public Component {
public:
    void SetCarMovement();
    void SetCarSpeed();
    void SetAI() {}

    Ref<engine::TextInput> carMovement;
    Ref<engine::TextInput> carSpeed;
    Ref<engine::Toggle> AI;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(BattleTestOption_Enemy, Component, carMovement, carSpeed, AI)
};

/// Tracer bullets, the zone that the other cars keep to, the speed of the track, and a minion spawned on demand.
class BattleTestOption_Env : public Component {
public:
    void SetTraceBullet();
    void SetCarDist();
    void SetTrackSpeed();
    void SpawnPlayer();

    Ref<engine::Toggle> traceBullet;
    Ref<DropDownList> carDist;
    Ref<engine::TextInput> trackSpeed;
    Ref<engine::TextInput> spawnId;

private:
    void OnFirstFrame() override;

    ENGINE_COMPONENT(BattleTestOption_Env, Component, traceBullet, carDist, trackSpeed, spawnId)
};
