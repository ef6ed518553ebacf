#pragma once

#include "battle/roster/id_slots.h"
#include "core/singleton.h"
#include "data/battle/char_type.h"
#include "data/battle/spawn_info_id.h"
#include "data/master/defs/defs_battle.h"
#include "net/protocol/battle_enums.h"
#include "net/protocol/battle_records.h"

#include <functional>
#include <unordered_map>

namespace ZANTO {
class Player;
enum class BATTLE_OBJECT_TYPE : int32_t;

/// A part of a unit that effects and cameras attach to.
ENGINE_ENUM(UNIT_PART, NONE, SHOOTER_ROOTBONE, SHOOTER_HEADBONE, SHOOTER_RIGHTUPPERARM, SHOOTER_RIGHTFOREARM,
            SHOOTER_LEFTFOREARM, SHOOTER_SPINEBONE, SHOOTER_WEAPONBONE, SHOOTER_WEAPONPARTBONE, SHOOTER_WEAPONBONE_LEFT,
            SHOOTER_WEAPONPARTBONE_LEFT, CAR_ENGINE, CAR_TRUNK, CAR_BODY, MAX_COUNT);
} // namespace ZANTO
using ZANTO::BATTLE_OBJECT_TYPE;
using ZANTO::UNIT_PART;
struct cPlayerInfo;
class BattleObject;
class Unit;
class zqStatusEffectHolder;
struct cSatausEffectInfo;

/// Everybody who takes part in the current battle: players by player id, units by unit id, and which of them are in
/// play now. It fans the battle's steps out to the players, chooses each unit's AI, and meets the battle server over
/// status effects. The server gives every id; the registry never invents one.
class BattlePlayerManager : public Singleton<BattlePlayerManager> {
public:
    using PlayerRef = Ref<ZANTO::Player>;
    template <class T>
    using compareFn = std::function<bool(const T&)>;
    using PlayerAction = std::function<void(ZANTO::Player&)>;

    // The battle's steps.

    /// With `runActivatedObj`, only players whose object is active.
    void RunFunction(const PlayerAction& function, bool runActivatedObj);
    void RunFunctionTeam(BATTLE_TEAM team, const PlayerAction& function);
    void RunFunctionInGamePlayers(const PlayerAction& function);
    void OnReady();
    void OnStart();
    void OnStartBattle();
    /// Disables every unit, then ends every active player's battle.
    void OnEndBattle();
    /// Deactivates every player, empties the containers and the loader, and the camera manager's data.
    void OnQuitBattle();
    void ClearBattleContainer();
    /// Readies the players that the loader made to enter at once.
    void PreparePlayersFromLoader();
    void PrepareActivatedPlayers();
    void PreparePlayers();
    void ReadyForBattle(const PlayerRef& /*player*/) {}

    // Registration.

    /// Takes the first waiting player of that key out of the loader's pool, gives it the server's ids, registers it
    /// and puts it in play. None when the pool has none.
    PlayerRef AwakePlayer(const SpawnInfoId& infoId, const ZantoPacket::UnitIDInfo& unitId);
    std::vector<PlayerRef> CreateReservedPlayers(bool activate);
    PlayerRef CreatePlayer(const Shared<cPlayerInfo>& playerInfo, bool act);
    Ref<SceneObject> CreatePlayerShooter(bool bUserShooter);
    /// A unit placed in a scene rather than brought by a player.
    void AddUnit(const Ref<Unit>& unit);
    void AddInGamePlayer(const PlayerRef& player);
    /// Only units with an AI enter play; they become each other's targets across teams.
    void AddInGameUnit(const Ref<Unit>& unit);
    void RemoveInGamePlayer(const PlayerRef& player);
    void RemoveInGameUnit(const Ref<Unit>& unit);

    // Players, in the order of registration.

    /// Logs "Cant find Player!" when there is none.
    PlayerRef GetPlayer(int32_t playerId);
    /// The registered player of that id, found without a copy or a log line; none when there is none.
    [[gnu::always_inline]] const PlayerRef* FindPlayer(int32_t playerId) const
    {
        return _playerSlots.Find(BattlePlayers, playerId);
    }
    /// The same where it was found last, with no call; none when it was not, and `FindPlayer` says.
    [[gnu::always_inline]] const PlayerRef* FindPlayerInSlot(int32_t playerId) const
    {
        return _playerSlots.FindInSlot(BattlePlayers, playerId);
    }
    /// The local player id's player, kept once found.
    PlayerRef GetMyPlayer();
    /// The player whose record is the local user's.
    PlayerRef GetUserPlayer() const;
    PlayerRef GetAnyEnemyPlayer(bool inPlayPlayer) const;
    /// Kept once found.
    PlayerRef GetFirstEnemyPlayer();
    PlayerRef GetAnyPlayer(int32_t teamNum, bool inPlayPlayer, int32_t exceptPlayerId) const;
    PlayerRef GetAnyPlayer(BATTLE_TEAM team, bool inPlayPlayer, int32_t exceptPlayerId) const;
    std::vector<PlayerRef> GetPlayers(int32_t teamNum, bool inPlayPlayer) const;
    /// How many of `GetPlayers` there are, leaving `except` out: with `PlayerOfTeam`, a choice among them in the middle
    /// of play that makes no list of them.
    size_t CountPlayers(int32_t teamNum, bool inPlayPlayer, const PlayerRef& except) const;
    /// The one at `index` of those, in their order; none past the end.
    PlayerRef PlayerOfTeam(int32_t teamNum, bool inPlayPlayer, const PlayerRef& except, size_t index) const;
    std::vector<PlayerRef> GetPlayers(BATTLE_TEAM myTeam, bool inPlayPlayer) const;
    std::vector<PlayerRef> GetOtherPlayers(int32_t teamNum, bool inPlayPlayer) const;
    std::vector<PlayerRef> GetOtherTeamPlayers(BATTLE_TEAM myTeam, bool inPlayPlayer) const;
    std::vector<PlayerRef> GetIngamePlayer(const compareFn<ZANTO::Player>& compareFunction) const;
    /// The players of all or of those in play for which the predicate holds.
    std::vector<PlayerRef> GetIngamePlayer(bool inPlayPlayer, const compareFn<ZANTO::Player>& compareFunction) const;
    const OrderedMap<int32_t, PlayerRef>& GetPlayerAll() const { return BattlePlayers; }
    PlayerRef GetNextPlayer(const PlayerRef& player, bool getPrev) const;
    /// 0 when no id is above 0.
    int32_t GetHighestUserId() const;

    // Teams.

    /// The local team's number, or else the first other team's (0 when there is none).
    int32_t GetTeamNum(bool userPlayer) const;
    /// The team number of that side, seen from the unit.
    int32_t GetTeamNum(const Ref<Unit>& unit, BATTLE_TEAM team) const;
    static BATTLE_TEAM GetOtherTeam(BATTLE_TEAM team);
    /// "Friendly" for the local team, else "Enemy".
    std::string GetTeamLayerName(int32_t teamNum) const;
    /// "Enemy" for my own team, else "Friendly".
    std::string GetOtherTeamLayerName(int32_t teamNum);

    // Units.

    /// Logs when there is none.
    Ref<Unit> GetUnit(int32_t unitId) const;
    /// The unit of that id among `battleUnits`, found without a copy or a log line; none when there is none.
    [[gnu::always_inline]] const Ref<Unit>* FindUnit(int32_t unitId) const
    {
        return _unitSlots.Find(battleUnits, unitId);
    }
    /// The same where it was found last, with no call; none when it was not, and `FindUnit` says.
    [[gnu::always_inline]] const Ref<Unit>* FindUnitInSlot(int32_t unitId) const
    {
        return _unitSlots.FindInSlot(battleUnits, unitId);
    }
    Ref<Unit> GetUnit(BATTLE_OBJECT_TYPE unitType) const;
    /// A unit is listed once for each entry that matches it.
    std::vector<Ref<Unit>> GetUnit(bool inPlayPlayer, const std::vector<BATTLE_OBJECT_TYPE>& unitTypes) const;
    Ref<Unit> GetUnit(int32_t playerId, ZANTO::CharType characterType);
    Ref<Unit> GetUnitByUnitId(int32_t playerId, int32_t unitId);
    /// For GUN, each such shooter's current gun.
    std::vector<Ref<BattleObject>> GetBattleObject(bool inPlayPlayer, int32_t teamNum,
                                                   BATTLE_OBJECT_TYPE unitType) const;
    Ref<SceneObject> GetUnitPartTransform(int32_t unitID, UNIT_PART partType) const;
    static Ref<SceneObject> GetUnitPartTransform(const Ref<Unit>& unit, UNIT_PART partType);

    // The network.

    /// Whether this client reports the player's actions.
    static bool NeedSendNet(const PlayerRef& player);
    bool NeedSendNet(int32_t playerId);
    static bool NeedSendNet(const Ref<Unit>& unit);
    void Spawn(const SpawnInfoId& spawn_info, int32_t team_num);
    void ResSpawn(const ZantoPacket::SpawnInfo& spawn_info);
    void AddReqStatusEffect_Net(const Ref<zqStatusEffectHolder>& SEholder, uint32_t SEId);
    /// The server's echo of a started effect.
    void AddStatusEffect(int32_t unitId, int32_t subId, uint32_t SEId);
    /// At the loading: keeps the record of every status effect that the players' skills can lay, and of their
    /// follow-ups, so that the server's word that starts one in the middle of play finds it converted.
    void ReadyStatusEffectInfos();
    /// The record of an effect, converted from its row once in the battle; none, with an error, for an id without
    /// a row. Records are shared by every effect of their kind, which read them only.
    Shared<cSatausEffectInfo> StatusEffectInfo(uint32_t SEId);
    void EndStatusEffect(int32_t unitId, int32_t subId, uint32_t SEId);
    static void EndStatusEffect(const Ref<zqStatusEffectHolder>& seHolder, uint32_t SEId);

    // AI.

    /// Gives the unit the AI of its type and its player's kind.
    void SetAI(const Ref<Unit>& unit);
    /// Every unit of each active player whose main shooter is active gets its AI.
    void SetAllAI();
    /// Switches on every unit's AI.
    void StartAllAI();
    PlayerRef TestSetWaveData(const PlayerRef& player);
    void TestInitUnitIds();

    OrderedMap<int32_t, PlayerRef> BattlePlayers;
    OrderedMap<int32_t, Ref<Unit>> battleUnits;
    OrderedMap<int32_t, PlayerRef> InGamePlayers;
    OrderedMap<int32_t, Ref<Unit>> InGameUnits;
    /// The distinct team numbers of the battle's players, as they were registered.
    std::vector<int32_t> teamNum;
    PlayerRef myUser;
    PlayerRef tempEnemy;
    /// The player that died last; read as the loser of a normal end.
    PlayerRef deadPlayer;

private:
    /// The effects' records by id, kept for the battle.
    std::unordered_map<uint32_t, Shared<cSatausEffectInfo>> _statusEffectInfos;
    IdSlots<PlayerRef> _playerSlots;
    IdSlots<Ref<Unit>> _unitSlots;

    /// Refuses an id that is registered already, keeping the first.
    bool _Register(const PlayerRef& player);
    const OrderedMap<int32_t, PlayerRef>& _Players(bool inPlay) const { return inPlay ? InGamePlayers : BattlePlayers; }
    static int32_t _LocalPlayerId();
    static int32_t _LocalTeam();

    ENGINE_COMPONENT(BattlePlayerManager, Component)
};
