#pragma once

#include "battle/guns/command/state_commander_base.h"
#include "data/master/defs/defs_battle.h"
#include "engine/graph/state_graph.h"

#include <array>

class ShooterBase;
class ZantoShooterBaseAnimator;

/// The posture states of a shooter's graphs, compared by identity.
class SHOOTER_STATE : public STATE_BASE {
public:
    using STATE_BASE::STATE_BASE;

    static const SHOOTER_STATE ALL, STAND_CROUCH, STAND, CROUCH, BUSY, DIE, IDLE, SKILL;
    /// In the order made.
    static const std::vector<const SHOOTER_STATE*>& states();
    /// The first state with that value, or none.
    static const SHOOTER_STATE* FromInt(int32_t value) { return FirstStateOf(states(), value); }
};

/// What a shooter's posture actions work on.
class ShooterStateData : public StateDataBase {
public:
    Ref<ShooterBase> shooter;
    Ref<ZantoShooterBaseAnimator> animator;
    bool isMainState = true;
    /// The shooter drives its car: a unit's kind is its class's, so it is known once the shooter is.
    bool driver = false;

    /// What the posture commands keep of the graph: its "toStand", and the event of each, plain and forced.
    static constexpr size_t kPostureEvents = size_t{2} * 5;
    engine::GraphVariableHandle toStand;
    std::array<engine::GraphEventHandle, kPostureEvents> postureEvents;
};

/// Owns a shooter's two graphs: the main one for the posture, the sub one for idling and skills.
class ShooterStateCommander : public StateCommanderBase {
public:
    void Init() override;
    void InitData(const Ref<ShooterBase>& OwnerShooter);

    bool isMain = true;
    Shared<ShooterStateData> shooterStateData;
    Ref<ShooterStateCommander> subShooterCommander;

    ENGINE_COMPONENT(ShooterStateCommander, StateCommanderBase, isMain)
};

/// The one way to change a shooter's posture. Each builder ignores a missing shooter and runs inside the call.
struct ShooterCommandEx {
    static void cmd_Shooter_Crouch(const Ref<ShooterBase>& _shooter, bool force);
    static void cmd_Shooter_Stand(const Ref<ShooterBase>& _shooter, bool force);
    static void cmd_Shooter_Die(const Ref<ShooterBase>& _shooter);
    static void cmd_Shooter_Idle(const Ref<ShooterBase>& _shooter, bool force);
    static void cmd_Shooter_Skill(const Ref<ShooterBase>& _shooter, bool force);
};

/// What a command to a shooter in a scripted step does.
ENGINE_ENUM(CMD_SHOOTER, DETRIGGER, CROUCH, UNCROUCH);
