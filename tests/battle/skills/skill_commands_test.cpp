/*
 * Drives one skill through its commander's main state graph with the static commands and reads the
 * name of the current state after them. The fixture builds the skill from a template, gives it its
 * own commander and initialises that before a test sends a command. The flag after the skill marks
 * a relayed command, which the graph obeys even where it refuses the same local one. The last test
 * needs no skill and checks how integers are looked up as states.
 */
#include "battle/skills/skill_commands.h"
#include "battle/skills/skill_state.h"
#include "battle/skills/zq_skill_base.h"

#include "data/assets/asset_bundle_controller.h"
#include "engine/graph/state_graph.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// A skill with the game's own commander and graph.
class SkillCommands : public testing::Test {
protected:
    SkillCommands()
    {
        AssetBundleController::Instance()->UsePackedBundles();
        engine::Templates::Add(R"(<Templates><Template name="TestSkill">
            <Object with="zqSkillBase" commander="@SkillStateCommander"/>
        </Template></Templates>)");
        skill = engine::Templates::Instantiate("TestSkill")->GetComponent<zqSkillBase>();
        skill->skillData = Make<cSkillInfo>();
        // The skill gets an instance of its own under its own object, so InitData and the commands
        // act on that one and not on the commander the template names.
        skill->commander =
            engine::Instantiate(Ref<SkillStateCommander>{skill->commander}, Ref<SceneObject>{skill->GetObject()});
        skill->commander->InitData(skill);
        RunFrames(1);
    }

    std::string State() const { return skill->commander->mainState->CurrentState(); }

    Ref<zqSkillBase> skill;
};

TEST_F(SkillCommands, ASkillCoolsIsReadyRunsAndCoolsAgain)
{
    EXPECT_EQ(State(), "Off");
    SkillCommandEx::cmd_Skill_DoSkill(skill, false);
    EXPECT_EQ(State(), "Off") << "not before it has cooled";
    SkillCommandEx::cmd_Skill_Cool(skill, false);
    EXPECT_EQ(State(), "Cool");
    SkillCommandEx::cmd_Skill_DoSkill(skill, false);
    EXPECT_EQ(State(), "Cool") << "no charge yet";
    SkillCommandEx::cmd_Skill_CoolReady(skill, false);
    // The same local call was refused in Off and in Cool; only CoolReady before it lets the skill
    // run.
    SkillCommandEx::cmd_Skill_DoSkill(skill, false);
    EXPECT_EQ(State(), "DoSkill");
    SkillCommandEx::cmd_Skill_End(skill, false);
    EXPECT_EQ(State(), "Cool");
    SkillCommandEx::cmd_Skill_DoSkill(skill, true);
    EXPECT_EQ(State(), "DoSkill") << "a relayed start reaches it from anywhere";
}

TEST_F(SkillCommands, ABrokenOffRunGoesBackByItsCharges)
{
    for (const auto& [charges, state] : {std::pair{1u, "Ready"}, {2u, "CoolReady"}}) {
        skill->skillData->maxChargeCount = charges;
        // The relayed form brings the skill back to Cool from wherever the previous round left it,
        // so both rounds cancel from the same state.
        SkillCommandEx::cmd_Skill_Cool(skill, true);
        SkillCommandEx::cmd_Skill_Cancle_Auto(skill, false);
        EXPECT_EQ(State(), state) << charges;
    }
    // A null skill must be ignored; the test passes by getting past this call.
    SkillCommandEx::cmd_Skill_Cool(nullptr, true);
}

TEST(SkillStates, IntegersTurnIntoTheStatesThatCarryThem)
{
    // Addresses are compared, so FromInt has to return the one static object of a state and not a
    // copy.
    EXPECT_EQ(SKILL_STATE::FromInt(1), &SKILL_STATE::COOL);
    EXPECT_EQ(SKILL_STATE::FromInt(4), &SKILL_STATE::DOSKILL);
    EXPECT_EQ(SKILL_STATE::FromInt(5), nullptr);
    EXPECT_EQ(SKILL_STATE::states().size(), 4u);
}

} // namespace
