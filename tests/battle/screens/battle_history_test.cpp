/*
 * Tests the battle history pop-up on two levels: DamageRows alone, which turns two records into
 * rows of amounts and shares, and the pop-up built from its layout, with its labels, rope slider
 * and grid. The fixture makes the user account 11, the id that Mine() carries, so that the pop-up
 * can tell that record from the opponent's. Tests hand their records to Open() and then wait for
 * the rope to slide before reading where it ends.
 */
#include "battle/screens/battle_history_popup.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "net/web/local_user_data.h"
#include "net/web/records/account_records.h"
#include "net/web/user_data.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

#include <gtest/gtest.h>

namespace {

using ZantoPacket::BattleHistory;
using enum BattleHistoryType;

// The parts add up to 800 while the total is 1000, so a share taken of the parts' sum instead of
// nTotalDmg would show: 400 is 0.4 of the total but 0.5 of the parts.
BattleHistory Mine()
{
    BattleHistory h;
    h.nUserId = 11;
    h.nTotalDmg = 1000;
    h.nGunId_1 = 101;
    h.nGunId_2 = 401;
    h.nSkillId_1 = 1011;
    h.nSkillId_2 = 1021;
    h.nTotalDmg_Shooter_1 = 300;
    h.nTotalDmg_Car_1 = 100;
    h.nTotal_Skill_dmg_Shooter_1 = 50;
    h.nTotal_Skill_dmg_Car_1 = 50;
    h.nTotal_GrenadeDmg_Car = 200;
    h.nTotal_DriverDmg_Shooter = 100;
    return h;
}

TEST(BattleHistory, SixRowsCompareEachSourceAsAShareOfItsPlayersDamage)
{
    BattleHistory idle;
    idle.nGunId_1 = 2001;
    const std::vector<DamageInfoGridCellData> rows = DamageRows(Mine(), idle);
    ASSERT_EQ(rows.size(), 6u);
    struct Expected {
        BattleHistoryType type;
        uint32_t id;
        float amount, total, car;
    };
    // An amount adds the damage to shooters and to cars: the first gun's 300 + 100 is 400, which
    // gives 400 / 1000 = 0.4 in all and 100 / 1000 = 0.1 for cars. The last two rows come from the
    // grenade's 200, all of it to cars, and the driver's 100, which has no car share.
    const Expected expected[] = {
        {Damage_ShooterGun1, 101, 400, 0.4f, 0.1f}, {Damage_Skill, 1011, 100, 0.1f, 0.05f},
        {Damage_ShooterGun2, 401, 0, 0, 0},         {Damage_Skill, 1021, 0, 0, 0},
        {Damage_Skill, 101, 200, 0.2f, 0.2f},       {Damage_Skill, 1901, 100, 0.1f, 0},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].type1, expected[i].type);
        EXPECT_EQ(rows[i].id1, expected[i].id);
        EXPECT_FLOAT_EQ(rows[i].amount1, expected[i].amount);
        EXPECT_FLOAT_EQ(rows[i].totalRatio1, expected[i].total);
        EXPECT_FLOAT_EQ(rows[i].carRatio1, expected[i].car);
        // A player who dealt nothing has no shares, rather than shares of nothing.
        EXPECT_EQ(rows[i].totalRatio2, 0);
        EXPECT_EQ(rows[i].carRatio2, 0);
    }
    EXPECT_EQ(rows[0].id2, 2001u);
    // The idle player's first gun is 2001, yet row 4 has id 101 for that player too: the id
    // belongs to the row and is not read from the player's guns.
    EXPECT_EQ(rows[4].id2, 101u);
    EXPECT_EQ(rows[5].id2, 1901u);
}

class HistoryPopup : public WidgetTest {
protected:
    HistoryPopup()
    {
        LoadSampleMasterData();
        LocalUserData::Instance()->account_idx = 11;
        LocalUserData::Instance()->account = Make<MasterData::WasObject_Account>();
        LocalUserData::Instance()->account->user_nickname = "Vera";
        EnemyUserData::Instance()->account = Make<MasterData::WasObject_Account>();
        EnemyUserData::Instance()->account->user_nickname = "Dutch";
        Show("<BattleHistoryPopup/>");
        popup = Get<BattleHistoryPopup>("BattleHistoryPopup");
    }

    /// As the popup manager opens it, with the opening played to its end at once.
    void Open(std::vector<BattleHistory> histories)
    {
        popup->OnOpenEnter(Any{BattleHistoryPopupData{true, std::move(histories)}}, {});
        for (const Ref<engine::Tween>& tween : popup->tweenOpen)
            tween->SetFactor(1);
        popup->OnOpenEnd();
    }

    template <class T = engine::Label>
    Ref<T> In(std::string_view name)
    {
        return popup->GetObject().FindDescendant(name)->GetComponent<T>();
    }
    std::string Text(std::string_view name) { return In(name)->Text(); }

    Ref<BattleHistoryPopup> popup;
};

TEST_F(HistoryPopup, FindsThePlayersOwnRecordWhereverTheServerPutIt)
{
    // The opponent's record goes first in the list, so taking the first record for the user's own
    // would swap the two totals.
    BattleHistory opponent;
    opponent.nUserId = 22;
    opponent.nTotalDmg = 56789;
    opponent.nGunId_1 = 201;
    opponent.nTotalDmg_Shooter_1 = 40000;
    opponent.nTotalDmg_Car_1 = 16789;
    opponent.fAccuracy_rate_1 = 0.62f;
    opponent.fHeadAccuracy_rate_1 = 0.18f;
    BattleHistory mine = Mine();
    mine.nTotalDmg = 1234;
    Open({opponent, mine});
    EXPECT_EQ(Text("myTotalDamageLabel"), "1,234");
    EXPECT_EQ(Text("opponentTotalDamageLabel"), "56,789");
    const Ref<engine::Slider> rope = In<engine::Slider>("TugOfWar");
    // The user's share is 1234 / (1234 + 56789), about 0.02, so the rope slides down from 0.5 and
    // may already have begun to.
    EXPECT_LE(rope->Value(), 0.5f) << "the rope starts in the middle";
    player.Wait(1);
    EXPECT_FLOAT_EQ(rope->Value(), 1234.0f / 58023.0f);
    EXPECT_EQ(In<GridBase>("grid")->ItemCount(), 6);
    player.Wait(2).LookEveryWay("battle-history");
}

TEST_F(HistoryPopup, PullsTheRopeInThePlayersColoursAndKeysOnlyTheRowsBars)
{
    BattleHistory opponent;
    opponent.nUserId = 22;
    opponent.nTotalDmg = 500;
    Open({Mine(), opponent});
    player.Wait(1);
    const auto hex = [](engine::Color colour) { return colour.ToHex(); };
    // The key under the rope says what the rows' two bars are.
    const std::string all = hex(In<engine::Sprite>("AllDamageKey")->GetColor());
    const std::string car = hex(In<engine::Sprite>("CarDamageKey")->GetColor());
    // These bars belong to the grid's rows, which are there because two records were given.
    EXPECT_EQ(hex(In<engine::Slider>("Damage")->BarColor()), all);
    EXPECT_EQ(hex(In<engine::Slider>("CarDamage")->BarColor()), car);
    // The rope is between the two players: read by that key, one player's total would pass for all damage and the
    // other's for the damage to cars.
    const Ref<engine::Slider> rope = In<engine::Slider>("TugOfWar");
    // BarColor() is the user's side of the rope and GetColor() the opponent's; the two total
    // labels must match them in that order.
    const std::string mine = hex(rope->BarColor()), theirs = hex(rope->GetColor());
    for (const std::string& side : {mine, theirs}) {
        EXPECT_NE(side, all);
        EXPECT_NE(side, car);
    }
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(hex(In("myTotalDamageLabel")->GetColor()), mine);
    EXPECT_EQ(hex(In("opponentTotalDamageLabel")->GetColor()), theirs);
}

TEST_F(HistoryPopup, ShowsNoRowsUnlessThereAreExactlyTwoRecords)
{
    Open({Mine()});
    player.Wait(1);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Not match battle history!!")));
    EXPECT_EQ(In<GridBase>("grid")->ItemCount(), 0);
    // The same second in which a rope with two records reaches its end leaves this one at 0.5.
    EXPECT_FLOAT_EQ(In<engine::Slider>("TugOfWar")->Value(), 0.5f);
}

TEST_F(HistoryPopup, KeepsTheRopeInTheMiddleWhenNeitherDealtDamage)
{
    // Two records get past the check on their number, but both totals are 0, so the user's share
    // would be 0 / 0.
    BattleHistory a, b;
    a.nUserId = 11;
    b.nUserId = 22;
    Open({a, b});
    player.Wait(1);
    EXPECT_FLOAT_EQ(In<engine::Slider>("TugOfWar")->Value(), 0.5f);
}

} // namespace
