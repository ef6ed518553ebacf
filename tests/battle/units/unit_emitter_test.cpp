/*
 * Tests the hit flash that UnitEmitter shows by swapping materials on a body's renderers. The
 * fixture fills dataSet with one entry per zone, binds the renderers and then calls StartEmit with
 * the zone that was hit. The entry decides the material and whether one zone or the whole body
 * changes. The original look returns after a short time or at once on a reset, and doingEmit tells
 * whether a flash is running.
 */
#include "battle/units/unit_emitter.h"

#include "battle/units/shooters/shooter.h"
#include "engine/render/renderer.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// A body of a grey head and a grey chest; a hit flashes the head red, or every zone white for the chest.
class Emitter : public testing::Test, public engine::Object {
protected:
    Emitter()
    {
        engine::Templates::Add(R"(<Templates><Scene name="Empty"/><Template name="FlashBody">
          <Shooter with="UnitEmitter">
            <Sphere name="Head" color="#808080" radius=".1" with="HitBoxDefenseType" defenseType="DefShooterHead"/>
            <Sphere name="Chest" color="#808080" radius=".2" with="HitBoxDefenseType" defenseType="DefShooterBody"/>
          </Shooter></Template></Templates>)");
        const Ref<SceneObject> body = engine::Templates::Instantiate("FlashBody");
        emitter = body->GetComponent<UnitEmitter>();
        engine::Material red, white;
        red.color = Color{1, 0, 0, 1};
        white.color = Color::White();
        // DefDriver has no entry here, and the reset test relies on that for its zone without a
        // flash.
        emitter->dataSet = {{DefenseTypeEnum::DefShooterHead, MATERIAL_CHANGE_TYPE::CHANGE_SELECTED_DEFENCETYPE, red},
                            {DefenseTypeEnum::DefShooterBody, MATERIAL_CHANGE_TYPE::CHANGE_ALL_DEFENCETYPE, white}};
        // The renderers are bound while both are still grey, the look that the flashes have to
        // return to.
        emitter->RebindRenderer(body->GetComponent<Shooter>());
        head = body->FindDescendant("Head")->GetComponent<engine::Renderer>();
        chest = body->FindDescendant("Chest")->GetComponent<engine::Renderer>();
    }

    // Compares the colours exactly and calls anything that is neither pure red nor pure white
    // grey.
    static std::string Look(const Ref<engine::Renderer>& renderer)
    {
        const Color color = renderer->GetMaterial().color;
        return color == Color{1, 0, 0, 1} ? "red" : color == Color::White() ? "white" : "grey";
    }

    Ref<UnitEmitter> emitter;
    Ref<engine::Renderer> head, chest;
};

TEST_F(Emitter, AHitFlashesItsZoneAndASecondHitExtendsTheFlash)
{
    emitter->StartEmit(DefenseTypeEnum::DefShooterHead);
    EXPECT_EQ(Look(head), "red");
    EXPECT_EQ(Look(chest), "grey");
    RunSeconds(0.05);
    // A single flash is over within 0.1 s, so the head is still red at that point only because
    // this hit starts the time again.
    emitter->StartEmit(DefenseTypeEnum::DefShooterHead);
    RunSeconds(0.05);
    EXPECT_EQ(Look(head), "red") << "0.1 s after the first hit, 0.05 s after the second";
    RunSeconds(0.05);
    EXPECT_EQ(Look(head), "grey");
    EXPECT_FALSE(emitter->doingEmit);
}

TEST_F(Emitter, AZoneThatFlashesAllChangesEveryRendererAndTheyReturnTogether)
{
    emitter->StartEmit(DefenseTypeEnum::DefShooterHead);
    // The white replaces the red that is still showing on the head. Afterwards the head must go
    // back to grey and not to that red, so the original has to be remembered apart from the
    // current look.
    emitter->StartEmit(DefenseTypeEnum::DefShooterBody);
    EXPECT_EQ(Look(head), "white");
    EXPECT_EQ(Look(chest), "white");
    RunSeconds(0.1);
    EXPECT_EQ(Look(head), "grey");
    EXPECT_EQ(Look(chest), "grey");
}

TEST_F(Emitter, AResetRestoresAtOnceAndAZoneWithoutAFlashShowsNothing)
{
    emitter->StartEmit(DefenseTypeEnum::DefShooterHead);
    // No time runs between start and reset, so the grey cannot come from the flash ending by
    // itself.
    emitter->ResetToOriginMaterials();
    EXPECT_EQ(Look(head), "grey");
    EXPECT_FALSE(emitter->doingEmit);

    emitter->StartEmit(DefenseTypeEnum::DefDriver);
    EXPECT_FALSE(emitter->doingEmit);
    EXPECT_EQ(Look(head), "grey");
}

} // namespace

TEST_F(Emitter, APieceThatHasGoneIsLeftOutQuietlyAndTheRestStillFlash)
{
    LogCapture log;
    head->GetObject().Destroy();
    // Lets the destruction take effect, so that the flash below meets a renderer that has really
    // gone.
    RunFrames(1);
    // The chest's entry changes the whole body, so this flash has to get past the missing head.
    emitter->StartEmit(DefenseTypeEnum::DefShooterBody);
    EXPECT_EQ(Look(chest), "white");
    RunSeconds(0.1);
    EXPECT_EQ(Look(chest), "grey");
    EXPECT_TRUE(log.TakeErrors().empty()) << "a renderer gone with its piece is no fault";
}
