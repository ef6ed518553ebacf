#pragma once

#include "core/prelude.h"

namespace engine {
class StateGraph;
}
namespace ZANTO {
class Player;
}

/// One of a player's small cut-scenes: a graph below its own object, switched on to play, which calls OnEnd when done.
class PlayerCutsceneData : public Component {
public:
    /// Hands the graph its player as "OwnerPlayer".
    void InitData(const Ref<ZANTO::Player>& player);
    /// Without a graph it ends at once.
    void Enable();
    /// Tells who waits, then switches off.
    void OnEnd();
    void Disable();

    OptionalRef<engine::StateGraph> fsm;
    /// Who waits for this cut-scene to end.
    Event<> endCallback;

    ENGINE_COMPONENT(PlayerCutsceneData, Component, fsm)
};

/// The cut-scenes that a battle player carries: its appearance, its leaving and five free ones, which the battle's
/// cut-scene graphs play by kind.
class PlayerCutsceneFSM : public Component {
public:
    ENGINE_NESTED_ENUM(CUTSCENE_TYPE, APPEAR = 1, DISAPPEAR = 2, EVENT01 = 101, EVENT02 = 102, EVENT03 = 103,
                       EVENT04 = 104, EVENT05 = 105);

    /// The copy of the player's cut-scene template, under the player; none for a player without one.
    static OptionalRef<PlayerCutsceneFSM> CreateFsmData(const Ref<ZANTO::Player>& player);

    /// False, and nothing plays, for a kind whose slot is empty.
    bool PlayCutsene(CUTSCENE_TYPE type);
    OptionalRef<PlayerCutsceneData> GetCutsceneData(CUTSCENE_TYPE type) const;

    OptionalRef<ZANTO::Player> Owner;
    OptionalRef<PlayerCutsceneData> appearFsmData;
    OptionalRef<PlayerCutsceneData> disappearFsmData;
    OptionalRef<PlayerCutsceneData> event01FsmData;
    OptionalRef<PlayerCutsceneData> event02FsmData;
    OptionalRef<PlayerCutsceneData> event03FsmData;
    OptionalRef<PlayerCutsceneData> event04FsmData;
    OptionalRef<PlayerCutsceneData> event05FsmData;

private:
    void OnCreate() override { _DisableAll(); }

    void _DisableAll();
    bool _playFsm(CUTSCENE_TYPE type);

    ENGINE_COMPONENT(PlayerCutsceneFSM, Component, Owner, appearFsmData, disappearFsmData, event01FsmData,
                     event02FsmData, event03FsmData, event04FsmData, event05FsmData)
};
