#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_enums.h"

class BattleSceneManagerBase;
class NetControllerBase;

/// Holds the one open battle manager: makes the manager of a battle type, answers what kind of battle is open, and
/// empties every battle container when the battle closes.
class BattleSceneManagerHolder : public Component {
public:
    /// Clears the battle that is open, then makes the manager of that type; none for a type without one.
    Ref<BattleSceneManagerBase> OpenBattle(BattleType battleType, const Any& sendData = {});
    /// Pools, battle records, players, received data, then the manager itself.
    void ClearBattleData();
    /// Destroys the open manager at once. Also when a match is cancelled before loading.
    void CloseBattle();

    Ref<BattleSceneManagerBase> GetManager() const { return selectedBattleManager; }
    /// The open manager's network controller. A battle must be open.
    Ref<NetControllerBase> GameSceneNetCtrl() const;

    /// The open manager's stored type, -1 with none.
    BattleType GetNowBattleType() const;
    bool IsPVE() const;
    bool IsPvpBattle() const;

    /// The name of the scene that is added to every battle map.
    static std::string GetBattleTypeName();

    void SendEndPacket();
    void Quit();
    void GameUpdate(float dt);
    void GameFixedUpdate(float dt);
    void Destory() {}

    Ref<BattleSceneManagerBase> selectedBattleManager;

private:
    Ref<BattleSceneManagerBase> _CreatesManager(BattleType type, const Any& sendData);

    ENGINE_COMPONENT(BattleSceneManagerHolder, Component)
};

/// The type questions of the holder, by the stored battle type (-1 when none is open).
namespace BattleTypes {
bool IsPVE(BattleType stored);
bool IsPvpBattle(BattleType stored);
/// "Default", "Tutorial", "PVP", "PVE", "Friendly" or "Sponsor".
std::string BattleName(BattleType stored);
} // namespace BattleTypes
