/*
 * Checks the rules for items used in battle: how item kinds convert, what a Molotov does to a man,
 * and when a grenade or a potion may be used. The conditions are fed directly, the grenade's with
 * elapsed seconds and the potion's with an owner whose health is set by hand. Only the potion
 * needs a unit in the scene.
 */
#include "battle/guns/consumables/consumable_items.h"

#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using namespace ZANTO;

TEST(ConsumableItems, KindsConvertOnlyWithinTheirFamily)
{
    // An item belongs to one family, and asking for its kind in the other gives None or NONE, so
    // both conversions can be called for any row.
    struct Case {
        ClientSideItemType item;
        bool throwable;
        GrenadeType grenade;
        ConsumableItemType consumable;
    };
    const Case cases[] = {
        {ClientSideItemType::Potion, false, GrenadeType::None, ConsumableItemType::POTION},
        {ClientSideItemType::Repair, false, GrenadeType::None, ConsumableItemType::REPAIRKIT},
        {ClientSideItemType::Stimpack, false, GrenadeType::None, ConsumableItemType::STIMPACK},
        {ClientSideItemType::Grenade, true, GrenadeType::Grenade, ConsumableItemType::NONE},
        {ClientSideItemType::AcidGrenade, true, GrenadeType::Acid, ConsumableItemType::NONE},
        {ClientSideItemType::Molotov, true, GrenadeType::Molotov, ConsumableItemType::NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemStatics::IsThrowableItem(c.item), c.throwable) << EnumName(c.item);
        EXPECT_EQ(ItemStatics::ChangeToThrowableType(c.item), c.grenade) << EnumName(c.item);
        EXPECT_EQ(ItemStatics::ChangeToConsumableType(c.item), c.consumable) << EnumName(c.item);
    }
    EXPECT_EQ(ItemStatics::GrenadeTemplateIndex(GrenadeType::Molotov), 1);
    EXPECT_EQ(ItemStatics::GrenadeTemplateIndex(GrenadeType::Acid), 2);
    // No item above converts to FlashBang, yet it still gets an index, 0, instead of failing.
    EXPECT_EQ(ItemStatics::GrenadeTemplateIndex(GrenadeType::FlashBang), 0);
}

TEST(ConsumableItems, AMolotovHurtsLessBehindCover)
{
    VirtualServerMolotovInfo molotov;
    molotov.sitDamageToMan = 5;
    molotov.standDamageToMan = 20;
    // Asked through the base type, so the Molotov's own answers have to be reached by virtual
    // calls. True means a sitting target, which takes 5 where a standing one takes 20.
    const VirtualServerGrenadeBaseInfo& grenade = molotov;
    EXPECT_EQ(grenade.GetDamageToMan(true), 5);
    EXPECT_EQ(grenade.GetDamageToMan(false), 20);
    EXPECT_EQ(grenade.Type(), GrenadeType::Molotov);
    EXPECT_EQ(grenade.DamageToCar(), 0);
}

TEST(ConsumableItems, AGrenadeWaitsForItsDrawnTimeAgainAfterEachReset)
{
    ItemConditionGerenadeType condition;
    // The longer bound comes first: the goal is drawn between 1 and 2 seconds. An update of 0.9 is
    // below any draw, and 1.2 more makes 2.1, which is past any draw.
    condition.Init(2, 1);
    EXPECT_FALSE(condition.IsCanUse());
    EXPECT_GE(condition.goalTime, 1);
    EXPECT_LE(condition.goalTime, 2);
    condition.Update(0.9f);
    EXPECT_FALSE(condition.IsCanUse());
    condition.Update(1.2f);
    EXPECT_TRUE(condition.IsCanUse());
    // The reset has to drop the time already gathered, or the condition would still hold on the
    // next line.
    condition.ReSet();
    EXPECT_FALSE(condition.IsCanUse());
    condition.Update(2.1f);
    EXPECT_TRUE(condition.IsCanUse());
}

TEST(ConsumableItems, APotionIsForALivingOwnerBelowItsRatio)
{
    engine::Templates::Add(R"(<Templates><Template name="ShooterUnit">
        <Object with="Shooter HealthSystem"/></Template></Templates>)");
    const Ref<Shooter> owner = engine::Templates::Instantiate("ShooterUnit")->GetComponent<Shooter>();
    owner->health = owner->GetComponent<HealthSystem>();
    // The health system and the shooter have to know each other: the condition is given only the
    // shooter, and the HP is set through its health.
    owner->health->SetOwnerUnit(owner);
    owner->health->maxHP = 100;
    RunFrames(1);

    ItemConditionPotionType condition;
    // Both bounds are 0.3, which fixes the limit at 30 of 100 HP.
    condition.Init(0.3f, 0.3f);
    EXPECT_FALSE(condition.IsCanUse()) << "no owner";
    condition.SetOwner(owner);
    // The limit itself does not count as below it, so 30 is refused and 29 accepted. At 0 the
    // ratio would fit, but the owner is no longer alive.
    for (const auto& [hp, usable] : {std::pair{100.0f, false}, {30.0f, false}, {29.0f, true}, {0.0f, false}}) {
        owner->health->SetCurrentHP(hp);
        EXPECT_EQ(condition.IsCanUse(), usable) << hp;
    }
}

} // namespace
