/*
 * Checks the labels that show a character's stat and the pop-up that plays when it grows. A row
 * compares each record it is given with what it showed before: growth of the same character plays
 * the effect, while anything else must show its text at once. The tests feed records in order and
 * read the two labels between waits. The last test checks the number formats alone.
 */
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "lobby/crew/stats/add_stat_effect.h"
#include "net/web/records/character_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

namespace {

using MasterData::WASObject_CharacterInfo;

// The bonus is kept apart from the stat and is not added to it: 1200 and 150 read "1,200 (+150)".
Shared<WASObject_CharacterInfo> Record(uint32_t character, float hp, float bonus)
{
    auto record = Make<WASObject_CharacterInfo>();
    record->character_master_id = character;
    record->character_stats.hp = hp;
    record->member_bonus_stats.hp = bonus;
    return record;
}

class StatEffects : public WidgetTest {
protected:
    Ref<CharacterAddStatEffect> ShowRow()
    {
        // The row finds its labels through their bind names, while the tests find them by Value
        // and Pop. statType selects hp, the one stat that Record fills.
        Show(R"(<Row name="Row" with="CharacterAddStatEffect" statType="HP">
                  <Label name="Value" literal="0" bind="labelValue"/><Label name="Pop" literal="+0" bind="labelAdditional"/>
                </Row>)");
        player.Step();
        return Get<CharacterAddStatEffect>("Row");
    }
    std::string Value() { return Get<Label>("Value")->PlainText(); }
    std::string Pop() { return Get<Label>("Pop")->PlainText(); }
    float PopAlpha() { return Get<Label>("Pop")->Alpha(); }
};

TEST_F(StatEffects, ALevelUpPopsTheDifferenceAndCountsUpToTheNewValue)
{
    LoadSampleMasterData();
    const auto row = ShowRow();
    row->SetCharacterInfo(Record(1, 1200, 150));
    EXPECT_EQ(Value(), "1,200 (+150)");

    // The same character goes from 1200 to 1300, so the pop-up shows the difference of 100.
    row->SetCharacterInfo(Record(1, 1300, 150));
    EXPECT_EQ(Pop(), "+100");
    EXPECT_EQ(Value(), "1,200 (+150)") << "the pop-up grows first";
    // At 0.7 seconds the pop-up is still visible. At 1.3 seconds in all, the count has ended and
    // the pop-up has faded out completely.
    player.Wait(0.7f);
    EXPECT_GT(PopAlpha(), 0);
    player.Wait(0.6f);
    EXPECT_EQ(Value(), "1,300 (+150)");
    EXPECT_EQ(PopAlpha(), 0);
}

TEST_F(StatEffects, AnotherCharacterOrAValueThatDidNotGrowShowsAtOnce)
{
    LoadSampleMasterData();
    const auto row = ShowRow();
    row->SetCharacterInfo(Record(1, 1200, 150));
    // Another character's 900 is not a loss of 300 for the first one, so the row starts afresh.
    row->SetCharacterInfo(Record(2, 900, 0));
    EXPECT_EQ(Value(), "900") << "a bonus of 0 shows the value alone";
    EXPECT_EQ(PopAlpha(), 0);

    // Only the bonus changed, as talents do: no effect, but no stale text either.
    row->SetCharacterInfo(Record(2, 900, 40));
    EXPECT_EQ(Value(), "900 (+40)");
}

TEST_F(StatEffects, ACharacterBoughtAfterItsRowWasShownShowsItsOwnValues)
{
    LoadSampleMasterData();
    const auto row = ShowRow();
    row->SetCharacterInfo(Record(1, 1200, 150));
    // A character not yet owned has no record, so the row shows the stats of its master row. This
    // call must also make the row forget character 1, or 1250 would be taken for a gain of 50 on
    // 1200.
    row->SetCharacterStat(*MasterTable::Instance()->GetMasterCharacterInfo(2, 1));
    row->SetCharacterInfo(Record(2, 1250, 0));
    EXPECT_EQ(Value(), "1,250") << "it must not count up from the other character's values";
}

TEST_F(StatEffects, PercentagesKeepAFractionOnlyWhereTheyShowOne)
{
    Show(
        R"(<Row name="Row" with="CharacterAddStatEffect" isPercent="true"><Label bind="labelValue"/><Label bind="labelAdditional"/></Row>
            <Row name="Single" with="AddStateEffect" isPercent="true"><Label bind="labelValue"/><Label bind="labelAdditional"/></Row>
            <Row name="Plain" with="AddStateEffect"><Label bind="labelValue"/><Label bind="labelAdditional"/></Row>)");
    // The row and the single value get the same numbers, so any difference in the text comes from
    // the component. 12.4 shows both rules; 12 shows that a whole number gets no ".0".
    const auto row = Get<CharacterAddStatEffect>("Row");
    const auto single = Get<AddStateEffect>("Single");
    // A level-up row rounds a percentage; a single value keeps one decimal of it.
    EXPECT_EQ(row->_GetFormattedString(12.4f), "12");
    EXPECT_EQ(single->_BuildAddEffectString(12.4f), "+12.4%");
    EXPECT_EQ(row->_GetFormattedString(12), "12");
    EXPECT_EQ(single->_BuildAddEffectString(12), "+12%");
    EXPECT_EQ(Get<AddStateEffect>("Plain")->_BuildAddEffectString(1234), "+1,234");
}

} // namespace
