#pragma once

#include "core/prelude.h"
#include "net/protocol/battle_records.h"

#include <deque>

class BattleObject;
class SkillStateBase;
class Unit;

namespace ZANTO {
/// What a relayed record carries: a list of units, named variables, or one unit and one of its guns.
ENGINE_ENUM(SKILL_STATE_DATA_TYPE, NONE, UNITIDS, VARIABLES, GUNID, MAX_COUNT);
} // namespace ZANTO

using ZANTO::SKILL_STATE_DATA_TYPE;

/// One fire entry of a skill step: a damage row, a status effect and the share of the damage.
struct SkillFireData {
    int32_t damageId = 0;
    float damageRatio = 1;
    int32_t SEId = 0;
};

/// One relayed target: a unit, or a gun of it, found anew on every client from its ids.
class SkillTargetInfo {
public:
    static SkillTargetInfo Clone(const SkillTargetInfo& target) { return target; }

    const Ref<BattleObject>& battleObject() const { return _BattleObject; }
    int32_t unitId() const { return _unitId; }
    /// Resolves the unit; write it before the gun.
    void unitId(int32_t value);
    int32_t gunId() const { return _gunId; }
    /// Resolves the gun of the unit's shooter when it has one of that id; the unit stays the target otherwise.
    void gunId(int32_t value);

private:
    Ref<BattleObject> _BattleObject;
    int32_t _unitId = 0;
    int32_t _gunId = 0;
};

/// Pairs the records relayed during one use of a skill with the steps that wait for them, oldest with oldest, and
/// keeps what they carry (a target list or named variables) for the later steps of the use.
class SkillBehaviourPacketPlayer {
public:
    static constexpr char skillFireDamageRatio[] = "skillFireDamageRatio";

    void AddRcvState(const Ref<SkillStateBase>& readyState);
    void AddRcvData(const ZantoPacket::SkillRelayDataInfos& rcvInfo);
    void AddVariable(const std::string& key, const std::string& data) { variables[key] = data; }
    /// Empty when the use holds no such variable.
    std::string Variable(const std::string& key) const { return variables.ValueOr(key); }
    bool HasVariable(const std::string& key) const { return variables.contains(key); }
    void ResetData();
    /// Copies the targets and variables, not the queues.
    void CloneData(const SkillBehaviourPacketPlayer& data);

    std::deque<ZantoPacket::SkillRelayDataInfos> rcvData;
    std::deque<Ref<SkillStateBase>> rcvStates;
    std::vector<SkillTargetInfo> targets;
    OrderedMap<std::string, std::string> variables;

private:
    void PlayPcaket();
    void _UnPackPacketData(const ZantoPacket::SkillRelayDataInfos& data);
};

/// The text of a relayed number. Every client writes and reads the same form.
namespace SkillRelayText {
std::string Of(int32_t value);
std::string Of(float value);
/// Text that is not a whole number counts as 0.
int32_t ToInt(const std::string& text);
/// Text that is not a number counts as 0.
float ToFloat(const std::string& text);
} // namespace SkillRelayText

/// Builds the records that skill steps relay.
class SkillDataConvertor {
public:
    struct StringSet {
        StringSet(std::string _key, std::string _data) : key{std::move(_key)}, data{std::move(_data)} {}
        std::string key;
        std::string data;
    };

    static ZantoPacket::SkillRelayDataInfos CreateStringPacket(const std::string& key, const std::string& value);
    static ZantoPacket::SkillRelayDataInfos CreateStringPacket(const std::vector<StringSet>& set);
    /// Two pairs per target: the unit, then the gun.
    static ZantoPacket::SkillRelayDataInfos CreateTargetPacket(const std::vector<ZantoPacket::SkillTarget>& targets);
    static ZantoPacket::SkillRelayDataInfos CreateTargetPacket(const std::vector<Ref<Unit>>& units);
    static ZantoPacket::SkillRelayDataInfos CreateTargetPacket(int32_t unitId);
    static ZantoPacket::SkillRelayDataInfos CreateTargetPacket(int32_t UnitId, int32_t gunId);
    /// Its gun when it has one, else its unit; none without either.
    static std::optional<ZantoPacket::SkillRelayDataInfos> CreateTargetPacket(const Ref<BattleObject>& testTarget);
    static ZantoPacket::SkillRelayData CreateSkillRelayData(int32_t unitId);
};
