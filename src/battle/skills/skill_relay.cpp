/*
 * Builds the records that skill steps relay and plays received ones back to the steps that wait
 * for them. SkillDataConvertor writes ids and variables as text pairs; SkillBehaviourPacketPlayer
 * queues incoming records and waiting steps, and matches them in order of arrival. Before a step
 * gets its record, the content is unpacked into the shared targets and variables, where
 * SkillTargetInfo turns ids back into battle objects. Writer and reader must agree on the order of
 * the pairs and on the data type.
 */
#include "battle/skills/skill_relay.h"

#include "battle/guns/battle_gun_manager.h"
#include "battle/guns/gun_base.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/unit_info.h"
#include "engine/base/text.h"

#include <cmath>

namespace {

// These keys label the pairs of target records. Unpacking goes by data type and position and does
// not read them.
constexpr char kUnitIds[] = "UNITIDS";
constexpr char kGunId[] = "GUNID";

int32_t Type(SKILL_STATE_DATA_TYPE type)
{
    return static_cast<int32_t>(type);
}

/// A record may claim more pairs than it holds; only those present are read.
size_t PairsToRead(const ZantoPacket::SkillRelayDataInfos& data)
{
    // With 3 pairs present, a count of 5 reads 3 and a count of 2 reads 2. A negative count
    // becomes 0 before the cast, which would otherwise turn it into a huge size.
    return std::min(data.SkillRelayData_list_.size(), static_cast<size_t>(std::max(data.unit_count_, 0)));
}

} // namespace

namespace SkillRelayText {

std::string Of(int32_t value)
{
    return std::to_string(value);
}

std::string Of(float value)
{
    return Format("{0}", value);
}

int32_t ToInt(const std::string& text)
{
    return engine::ParseNumber<int32_t>(text).value_or(0);
}

float ToFloat(const std::string& text)
{
    const float value = engine::ParseNumber<float>(text).value_or(0);
    // Text that parses to infinity or not-a-number also becomes 0, so such values do not spread
    // into later arithmetic.
    return std::isfinite(value) ? value : 0;
}

} // namespace SkillRelayText

// SkillTargetInfo

void SkillTargetInfo::unitId(int32_t value)
{
    _unitId = value;
    _BattleObject = BattlePlayerManager::Instance()->GetUnit(value);
}

void SkillTargetInfo::gunId(int32_t value)
{
    // The id is kept even when no gun is found, so gunId can be set while the target is still the
    // unit.
    _gunId = value;
    if (_unitId < 1)
        return;
    // Starts from the object that unitId stored, which is why the unit has to be written first.
    const Ref<ShooterBase> shooter = BattleObject::GetShooterBase(_BattleObject);
    if (!shooter || !shooter->gunManager)
        return;
    if (const Ref<GunBase> gun = shooter->gunManager->GetGun(value))
        _BattleObject = gun;
}

// SkillBehaviourPacketPlayer

void SkillBehaviourPacketPlayer::AddRcvState(const Ref<SkillStateBase>& readyState)
{
    if (!readyState)
        return;
    rcvStates.push_back(readyState);
    // Both Add methods try to play, so it does not matter whether the step or its record comes
    // first.
    PlayPcaket();
}

void SkillBehaviourPacketPlayer::AddRcvData(const ZantoPacket::SkillRelayDataInfos& rcvInfo)
{
    rcvData.push_back(rcvInfo);
    PlayPcaket();
}

void SkillBehaviourPacketPlayer::PlayPcaket()
{
    // With two records and one waiting step, the step takes the older record and the other stays
    // queued for the next step.
    while (!rcvData.empty() && !rcvStates.empty()) {
        // Step and record are copied and taken off the queues before RecvPacket runs, because the
        // step may add to these queues or clear them during that call.
        const Ref<SkillStateBase> state = rcvStates.front();
        const ZantoPacket::SkillRelayDataInfos record = rcvData.front();
        // Unpacked first, so that the step already finds its targets and variables when it is
        // called.
        _UnPackPacketData(record);
        rcvStates.pop_front();
        rcvData.pop_front();
        if (state)
            state->RecvPacket(record);
    }
}

void SkillBehaviourPacketPlayer::_UnPackPacketData(const ZantoPacket::SkillRelayDataInfos& data)
{
    const auto& pairs = data.SkillRelayData_list_;
    switch (static_cast<SKILL_STATE_DATA_TYPE>(data.datatype)) {
    case SKILL_STATE_DATA_TYPE::UNITIDS:
        // A target record replaces the whole list, whereas variables add up over the use and a
        // repeated key takes the newer value.
        targets.clear();
        for (size_t i = 0; i < PairsToRead(data); ++i) {
            SkillTargetInfo target;
            target.unitId(SkillRelayText::ToInt(pairs[i].sdata));
            target.gunId(0);
            targets.push_back(target);
        }
        break;
    case SKILL_STATE_DATA_TYPE::GUNID:
        targets.clear();
        // The first pair is the unit and the second its gun. A record of any other size leaves the
        // target list empty.
        if (pairs.size() == 2) {
            SkillTargetInfo target;
            target.unitId(SkillRelayText::ToInt(pairs[0].sdata));
            target.gunId(SkillRelayText::ToInt(pairs[1].sdata));
            targets.push_back(target);
        }
        break;
    case SKILL_STATE_DATA_TYPE::VARIABLES:
        for (size_t i = 0; i < PairsToRead(data); ++i)
            AddVariable(pairs[i].skey, pairs[i].sdata);
        break;
    default: break;
    }
}

// Steps still waiting are dropped without being called.
void SkillBehaviourPacketPlayer::ResetData()
{
    rcvData.clear();
    rcvStates.clear();
    targets.clear();
    variables.clear();
}

void SkillBehaviourPacketPlayer::CloneData(const SkillBehaviourPacketPlayer& data)
{
    targets = data.targets;
    variables = data.variables;
}

// SkillDataConvertor

ZantoPacket::SkillRelayDataInfos SkillDataConvertor::CreateStringPacket(const std::string& key,
                                                                        const std::string& value)
{
    return CreateStringPacket(std::vector<StringSet>{{key, value}});
}

ZantoPacket::SkillRelayDataInfos SkillDataConvertor::CreateStringPacket(const std::vector<StringSet>& set)
{
    ZantoPacket::SkillRelayDataInfos record;
    record.datatype = Type(SKILL_STATE_DATA_TYPE::VARIABLES);
    record.unit_count_ = static_cast<int32_t>(set.size());
    for (const StringSet& pair : set)
        record.SkillRelayData_list_.push_back({pair.key, pair.data});
    return record;
}

ZantoPacket::SkillRelayDataInfos
SkillDataConvertor::CreateTargetPacket(const std::vector<ZantoPacket::SkillTarget>& targets)
{
    ZantoPacket::SkillRelayDataInfos record;
    record.datatype = Type(SKILL_STATE_DATA_TYPE::GUNID);
    record.unit_count_ = static_cast<int32_t>(targets.size());
    for (const ZantoPacket::SkillTarget& target : targets) {
        record.SkillRelayData_list_.push_back({kUnitIds, SkillRelayText::Of(target.unit_id_)});
        record.SkillRelayData_list_.push_back({kGunId, SkillRelayText::Of(target.gun_id_)});
    }
    return record;
}

ZantoPacket::SkillRelayDataInfos SkillDataConvertor::CreateTargetPacket(const std::vector<Ref<Unit>>& units)
{
    ZantoPacket::SkillRelayDataInfos record;
    record.datatype = Type(SKILL_STATE_DATA_TYPE::UNITIDS);
    record.unit_count_ = static_cast<int32_t>(units.size());
    // A missing unit, or one without base info, is sent as id 0 instead of being skipped, so the
    // count matches the pairs.
    for (const Ref<Unit>& unit : units)
        record.SkillRelayData_list_.push_back(
            CreateSkillRelayData(unit && unit->unitBaseInfo ? unit->unitBaseInfo->nUnitId : 0));
    return record;
}

ZantoPacket::SkillRelayDataInfos SkillDataConvertor::CreateTargetPacket(int32_t unitId)
{
    ZantoPacket::SkillRelayDataInfos record;
    record.datatype = Type(SKILL_STATE_DATA_TYPE::UNITIDS);
    record.unit_count_ = 1;
    record.SkillRelayData_list_.push_back(CreateSkillRelayData(unitId));
    return record;
}

ZantoPacket::SkillRelayDataInfos SkillDataConvertor::CreateTargetPacket(int32_t UnitId, int32_t gunId)
{
    ZantoPacket::SkillRelayDataInfos record;
    record.datatype = Type(SKILL_STATE_DATA_TYPE::GUNID);
    // Counts pairs, not targets: one for the unit and one for the gun.
    record.unit_count_ = 2;
    record.SkillRelayData_list_.push_back({kUnitIds, SkillRelayText::Of(UnitId)});
    record.SkillRelayData_list_.push_back({kGunId, SkillRelayText::Of(gunId)});
    return record;
}

std::optional<ZantoPacket::SkillRelayDataInfos>
SkillDataConvertor::CreateTargetPacket(const Ref<BattleObject>& testTarget)
{
    const Ref<Unit> unit = BattleObject::GetUnit(testTarget);
    const int32_t unitId = unit && unit->unitBaseInfo ? unit->unitBaseInfo->nUnitId : 0;
    // The gun is tried first, since a unit id alone would lose it. Gun 7 of unit 3 becomes the
    // pairs 3 and 7; a gun whose unit is unknown is sent with unit id 0.
    if (const Ref<GunBase> gun = BattleObject::GetGun(testTarget))
        return CreateTargetPacket(unitId, gun->gunInfo ? static_cast<int32_t>(gun->gunInfo->ID) : 0);
    if (unit)
        return CreateTargetPacket(unitId);
    // With neither gun nor unit there is nothing to relay, and the caller must check for that.
    return std::nullopt;
}

ZantoPacket::SkillRelayData SkillDataConvertor::CreateSkillRelayData(int32_t unitId)
{
    return {kUnitIds, SkillRelayText::Of(unitId)};
}
