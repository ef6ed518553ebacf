/*
 * Checks how relayed skill records reach the steps that wait for them and what the packet player
 * keeps of them. Records and waiting steps queue separately and are paired first with first,
 * whichever side arrives earlier. On delivery the step hears the record, while targets and
 * variables stay in the player for later reading. The last test covers the builders of such
 * records, whose counts and pairs the reader depends on.
 */
#include "battle/roster/battle_player_manager.h"
#include "battle/skills/skill_behaviour.h"
#include "data/battle/unit_info.h"

#include "support/frames.h"
#include "support/gunners.h"

#include <gtest/gtest.h>

namespace {

using ZantoPacket::SkillRelayDataInfos;

/// A step that notes what it is handed.
class NotingStep : public SkillStateBase {
public:
    // Noting only the type is enough to tell which record went to which step, as the tests send
    // records of differing types.
    void RecvPacket(const SkillRelayDataInfos& data) override { heard.push_back(data.datatype); }

    std::vector<int32_t> heard;

    ENGINE_COMPONENT(NotingStep, SkillStateBase)
};

class SkillRelay : public testing::Test {
protected:
    Ref<NotingStep> Step() { return SceneObject::Create("Step")->AddComponent<NotingStep>(); }
    // The count is given apart from the pairs, so a test can make the two disagree.
    static SkillRelayDataInfos Record(SKILL_STATE_DATA_TYPE type, int32_t count,
                                      std::vector<ZantoPacket::SkillRelayData> pairs)
    {
        return {.datatype = static_cast<int32_t>(type), .unit_count_ = count, .SkillRelayData_list_ = std::move(pairs)};
    }

    SkillBehaviourPacketPlayer player;
};

TEST_F(SkillRelay, RecordsGoToWaitingStepsOldestWithOldest)
{
    const Ref<NotingStep> first = Step(), second = Step();
    player.AddRcvData(Record(SKILL_STATE_DATA_TYPE::NONE, 0, {}));
    EXPECT_TRUE(first->heard.empty());
    player.AddRcvState(first);
    EXPECT_EQ(first->heard, (std::vector<int32_t>{0})) << "a record that came first is handed over at once";

    // The same step may wait again after it was served. It stands before second, so it gets
    // VARIABLES (2) and second gets UNITIDS (1).
    player.AddRcvState(first);
    player.AddRcvState(second);
    player.AddRcvData(Record(SKILL_STATE_DATA_TYPE::VARIABLES, 0, {}));
    player.AddRcvData(Record(SKILL_STATE_DATA_TYPE::UNITIDS, 0, {}));
    EXPECT_EQ(first->heard, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(second->heard, (std::vector<int32_t>{1}));
    // A pairing uses up both sides, so equal numbers of records and steps leave nothing queued.
    EXPECT_TRUE(player.rcvData.empty() && player.rcvStates.empty());
}

TEST_F(SkillRelay, WhatARecordCarriesIsKeptForTheUse)
{
    const Ref<Unit> known = gunners::MakeTarget(7, {});
    known->unitBaseInfo = Make<cUnitBaseInfo>();
    // Set before AddUnit, which is handed only the unit. The record below names the same 70 as
    // text, and not the 7 given to MakeTarget.
    const int32_t id = known->unitBaseInfo->nUnitId = 70;
    BattlePlayerManager::Instance()->AddUnit(known);
    const Ref<NotingStep> step = Step();
    // A wait serves a single record, so the step is queued anew for each delivery.
    const auto deliver = [&](const SkillRelayDataInfos& record) {
        player.AddRcvState(step);
        player.AddRcvData(record);
    };

    deliver(Record(SKILL_STATE_DATA_TYPE::UNITIDS, 3,
                   {{"UNITIDS", std::to_string(id)}, {"UNITIDS", "x"}, {"UNITIDS", "-4"}}));
    ASSERT_EQ(player.targets.size(), 3u);
    EXPECT_EQ(player.targets[0].battleObject(), Ref<BattleObject>{known});
    EXPECT_EQ(player.targets[1].unitId(), 0) << "text that is no number counts as 0";
    EXPECT_EQ(player.targets[2].unitId(), -4);
    EXPECT_FALSE(player.targets[2].battleObject()) << "an unknown unit gives an entry without an object";

    // A new target record replaces the earlier targets: three entries become one, not four.
    deliver(Record(SKILL_STATE_DATA_TYPE::UNITIDS, 9, {{"UNITIDS", "1"}}));
    EXPECT_EQ(player.targets.size(), 1u) << "a count beyond the pairs reads only the pairs present";

    // Two targets give a count of 2, and so does one unit with its gun, so the reader cannot
    // decide between them and keeps no target, dropping the previous one as well.
    deliver(SkillDataConvertor::CreateTargetPacket(
        std::vector<ZantoPacket::SkillTarget>{{.unit_id_ = 1}, {.unit_id_ = 2}}));
    EXPECT_TRUE(player.targets.empty()) << "two targets of a gun record cannot be told apart";

    // Unlike targets, variables add up over records: the second one overwrites a and leaves b as
    // it was.
    deliver(SkillDataConvertor::CreateStringPacket({{"a", "1"}, {"b", "2"}}));
    deliver(SkillDataConvertor::CreateStringPacket("a", "3"));
    EXPECT_EQ(player.Variable("a"), "3");
    EXPECT_EQ(player.Variable("b"), "2");
    deliver(Record(SKILL_STATE_DATA_TYPE::NONE, 1, {{"a", "9"}}));
    EXPECT_EQ(player.Variable("a"), "3") << "a bare signal stores nothing";

    SkillBehaviourPacketPlayer copy;
    copy.CloneData(player);
    // Changed only after cloning, to show that the copy has variables of its own.
    player.AddVariable("a", "4");
    EXPECT_EQ(copy.Variable("a"), "3");
}

TEST(SkillDataConvertor, TargetRecordsCountAsTheirBuildersSay)
{
    const SkillRelayDataInfos targets = SkillDataConvertor::CreateTargetPacket(
        std::vector<ZantoPacket::SkillTarget>{{.unit_id_ = 12, .gun_id_ = 7}, {.unit_id_ = 13, .gun_id_ = 0}});
    // The count is of targets while the list holds two pairs for each, unit and then gun: 2
    // against 4.
    EXPECT_EQ(targets.unit_count_, 2);
    ASSERT_EQ(targets.SkillRelayData_list_.size(), 4u);
    EXPECT_EQ(targets.SkillRelayData_list_[0].skey, "UNITIDS");
    EXPECT_EQ(targets.SkillRelayData_list_[1].sdata, "7");
    EXPECT_EQ(SkillDataConvertor::CreateTargetPacket(12, 7).unit_count_, 2);
    // Without an object there is no unit to name, so the builder gives an empty result instead of
    // a record.
    EXPECT_FALSE(SkillDataConvertor::CreateTargetPacket(Ref<BattleObject>{}));
    // Exact equality on purpose: the text must carry enough digits to give back the same float.
    EXPECT_EQ(SkillRelayText::ToFloat(SkillRelayText::Of(0.65f)), 0.65f);
    EXPECT_EQ(SkillRelayText::ToFloat("inf"), 0) << "only finite numbers";
}

} // namespace

ENGINE_REGISTER(NotingStep)
