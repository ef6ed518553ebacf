#include "engine/ui/localization.h"
#include "ui/tooltip.h"

#include <gtest/gtest.h>

namespace {

void LoadTooltipTexts()
{
    engine::Localization::Load("key,Korean,English\n"
                               "Label_ToolTip_Stat_Name_Color,[c],[c]\n"
                               "Label_ToolTip_Stat_Value_Color,[-],[-]\n"
                               "Label_ToolTip_Stat_Level,{0} Lv.{1} {2} {3},{0} Lv.{1} {2} {3}\n"
                               "Label_ToolTip_Talent_Bonus,talent +{0},talent +{0}\n"
                               "Label_ToolTip_Family_Bonus,family +{0},family +{0}\n"
                               "Label_StatsDesc_CarHP,How much it takes.,How much it takes.\n");
}

} // namespace

TEST(StatTooltipText, LinesInOrderWithOnlyTheBonusesThatAdd)
{
    LoadTooltipTexts();
    StatTooltipText text{"HP"};
    text.Level("Van", 3, 1234.5f).Bonus("Label_ToolTip_Talent_Bonus", 0).Bonus("Label_ToolTip_Family_Bonus", 2.5f);
    // Halves round to even, and a bonus of nothing says nothing.
    EXPECT_EQ(text.Text("Label_StatsDesc_CarHP"), "[c]HP[-]\nVan Lv.3 HP 1,234\nfamily +2\n\nHow much it takes.");
    EXPECT_EQ(text.Text(), "[c]HP[-]\nVan Lv.3 HP 1,234\nfamily +2");
}

TEST(StatTooltipText, AFormatOfItsOwnForPercentRows)
{
    LoadTooltipTexts();
    StatTooltipText text{"Head"};
    text.Level("Pistol", 1, 1.5f, "P1").Bonus("Label_ToolTip_Talent_Bonus", 0.25f, "P1");
    EXPECT_EQ(text.Text(), "[c]Head[-]\nPistol Lv.1 Head 150.0%\ntalent +25.0%");
    EXPECT_EQ(StatTooltipText{"Armor"}.Text(), "[c]Armor[-]");
}

// A company's bonus of two in a hundred on a gun of 24 damage is 0.48: written as a whole number it is nothing, and the
// gun's screen showed "24 (+0)" in the colour of a bonus.
TEST(StatTooltipText, ABonusThatItsFigureRoundsToNothingSaysNothing)
{
    LoadTooltipTexts();
    struct Case {
        float value;
        const char* format;
        bool shows;
    };
    for (const Case& c :
         {Case{0.48f, "N0", false}, Case{0.5f, "N0", false}, Case{0.51f, "N0", true}, Case{1.12f, "N0", true},
          Case{0.0004f, "P1", false}, Case{0.0006f, "P1", true}, Case{-3, "N0", false}}) {
        EXPECT_EQ(BonusShows(c.value, c.format), c.shows) << c.value << " " << c.format;
        StatTooltipText text{"Damage"};
        text.Bonus("Label_ToolTip_Talent_Bonus", c.value, c.format);
        EXPECT_EQ(text.Text() != "[c]Damage[-]", c.shows) << c.value << " " << c.format;
    }
}
