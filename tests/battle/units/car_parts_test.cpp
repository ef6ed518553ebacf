/*
 * Checks how a car part turns accumulated damage into a ratio of hit points left, and that ratio
 * into one of several looks that also shift the part's object. The fixture builds one bumper and
 * calls InitData after a first frame; the tests then drive it with Damage, BreakParts and Reset.
 * The look changes within the call, while the tests run a frame before reading a shifted position.
 */
#include "battle/units/cars/state_parts.h"

#include "battle/units/hit_box.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// A bumper of two hit boxes of 100 each, with three looks listed out of order.
class PartStates : public testing::Test {
protected:
    PartStates()
    {
        // The highest range ends at 1.01, so a full ratio of 1 still falls inside it. Nested sits
        // below Bolt and not directly below Panel, so it adds nothing to the total of 200.
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="Bumper">
          <StateParts name="Bumper_F" partsObj="Panel">
            <Set field="damageState"><Item damageRatioMax="0.7" damageRatioMin="0.3" component="Bent"/>
              <Item damageRatioMax="1.01" damageRatioMin="0.7" component="Scratched"/>
              <Item damageRatioMax="0.3" damageRatioMin="0" component="Hanging"/></Set>
            <HitBox name="Panel" maxHP="100"><HitBox name="Lip" maxHP="100"/>
              <Object name="Bolt"><HitBox name="Nested" maxHP="100"/></Object></HitBox>
            <StatePartsComponent name="Scratched"/>
            <StatePartsComponent name="Bent" position="0 -0.1 0"/>
            <StatePartsComponent name="Hanging" position="0 -0.3 0"/>
          </StateParts>
        </Template></Templates>)");
        part = engine::Templates::Instantiate("Bumper")->GetComponent<StateParts>();
        RunFrames(1);
        part->InitData();
    }

    std::string Shown() const { return part->nowState ? part->nowState->component->GetObject().name : "none"; }

    Ref<StateParts> part;
};

TEST_F(PartStates, DamageWalksThroughTheLooksFromTheHighest)
{
    EXPECT_EQ(part->hitboxs.size(), 2u) << "the part's own object and its direct children only";
    EXPECT_EQ(part->damageState.front().component->GetObject().name, "Scratched");
    EXPECT_EQ(Shown(), "none");

    struct Step {
        float damage;
        const char* shown;
    };
    // Of 200 points, 150 are left after the first step (0.75), 90 after the second (0.45) and 30
    // after the third (0.15), one in each range.
    for (const Step& step : {Step{50, "Scratched"}, Step{60, "Bent"}, Step{60, "Hanging"}}) {
        part->Damage(step.damage, 0);
        EXPECT_EQ(Shown(), step.shown) << "at " << part->nowDamageRatio;
    }
    EXPECT_FLOAT_EQ(part->nowDamageRatio, 0.15f);
    part->BreakParts();
    EXPECT_EQ(Shown(), "Hanging");
}

TEST_F(PartStates, ALookMovesThePartFromItsRestAndGivesItBackWhenItEnds)
{
    const Ref<SceneObject> panel = part->partsObj;
    part->Damage(100, 0);
    RunFrames(1);
    EXPECT_NEAR(panel->LocalPosition().y, -0.1f, 1e-5);
    part->BreakParts();
    RunFrames(1);
    EXPECT_EQ(Shown(), "Hanging");
    // The offset is measured from the rest position, not from the previous look; otherwise -0.1
    // and -0.3 would add up to -0.4.
    EXPECT_NEAR(panel->LocalPosition().y, -0.3f, 1e-5);

    part->Reset();
    EXPECT_NEAR(panel->LocalPosition().y, 0, 1e-5);
    EXPECT_EQ(part->nowDamageRatio, 1);
    // 150 of 200 gives 0.75. Had the earlier 100 been kept, the ratio would be 0.25 and the look
    // Hanging.
    part->Damage(50, 0);
    EXPECT_EQ(Shown(), "Scratched") << "the sum is taken afresh after a reset";
}

TEST(PartWithoutObject, BreaksAtItsFirstDamage)
{
    const Ref<StateParts> part = SceneObject::Create("Door")->AddComponent<StateParts>();
    part->InitData();
    // With no object there are no hit boxes to sum, so a single point of damage takes the ratio
    // straight to 0.
    part->Damage(1, 0);
    EXPECT_EQ(part->nowDamageRatio, 0);
}

} // namespace
