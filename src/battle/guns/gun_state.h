#pragma once

#include "battle/guns/command/state_commander_base.h"
#include "engine/graph/state_graph.h"

class GunBase;

/// The states of a gun's graph. Each of the graph's gun actions sets the one it stands for.
class GUN_STATE_NEW : public STATE_BASE {
public:
    using STATE_BASE::STATE_BASE;

    static const GUN_STATE_NEW IDLE;
    static const GUN_STATE_NEW TRIGGER;
    static const GUN_STATE_NEW RELOAD;
    static const GUN_STATE_NEW RELOADBERAK;
    static const GUN_STATE_NEW PACK;
    static const GUN_STATE_NEW UNPACK;
    static const GUN_STATE_NEW DIE;
    static const GUN_STATE_NEW ZOOMIN;
    static const GUN_STATE_NEW ZOOMOUT;
    static const GUN_STATE_NEW FIRE;
    static const GUN_STATE_NEW CHARGING_START;
    static const GUN_STATE_NEW CHARGING_END;
    static const GUN_STATE_NEW CHECK_CAN_FIRE;

    /// In the order they were made.
    static const std::vector<const GUN_STATE_NEW*>& states();
    static const GUN_STATE_NEW* FromInt(int32_t value) { return FirstStateOf(states(), value); }
};

/// A gun's state, and the gun it belongs to.
class GunStateData : public StateDataBase {
public:
    Ref<GunBase> gun;

    /// The events that the release and the cancel of the gun's fire, and its zoom, send to its graph at once, by their
    /// numbers there.
    engine::GraphEventHandle release, forcedRelease, cancel, zoomIn, forcedZoomIn;
};

/// The commander of one gun. Its template, one per fire type, carries the command manager and the gun's graph.
class GunStateCommander : public StateCommanderBase {
public:
    void Init() override;
    /// Must run before the first command for the gun.
    void InitData(const Ref<GunBase>& OwnerGun);

    Shared<GunStateData> gunStateData;

    ENGINE_COMPONENT(GunStateCommander, StateCommanderBase)
};
