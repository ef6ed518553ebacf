/*
 * Checks the ids under which battle smart objects are found and the record that carries such an id
 * between clients. Objects either register themselves or are added under an id given from outside,
 * and the registry then answers Get with the object for that id. The registry is a shared instance
 * whose numbering goes on, so expected numbers are worked out from the lastID found at the start.
 * Id equality and the record are tested on plain values without it.
 */
#include "battle/flow/battle_smart_object.h"
#include "battle/guns/stray_bullets.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// Makes an object with its id filled in but not registered. A USER object gets its number on
// registration, so callers pass 0, while a SERVER object keeps the number given here.
Ref<BattleSmartObjectBase> Made(SMARTOBJECT_CREATETYPE type, int32_t id, int32_t player)
{
    const Ref<BattleSmartObjectBase> made = SceneObject::Create("Smart")->AddComponent<BattleSmartObjectBase>();
    made->IdSet = {.type = type, .Id = id, .playerId = player};
    return made;
}

} // namespace

TEST(BattleSmartObjects, UserObjectsAreNumberedPastEveryIdSeenAndLeaveWhenDestroyed)
{
    const Ref<BattleSmartObjectManager> registry = BattleSmartObjectManager::Instance();
    const int32_t first = registry->lastID + 1;
    const Ref<BattleSmartObjectBase> a = Made(SMARTOBJECT_CREATETYPE::USER, 0, 7);
    const Ref<BattleSmartObjectBase> b = Made(SMARTOBJECT_CREATETYPE::USER, 0, 7);
    a->RegistBattleSmartObjectBase();
    b->RegistBattleSmartObjectBase();
    EXPECT_EQ(a->IdSet.Id, first);
    EXPECT_EQ(b->IdSet.Id, first + 1);
    // A number from the server pushes the counter forward. If lastID was 0, a and b get 1 and 2,
    // this one brings 11, and c gets 12.
    const Ref<BattleSmartObjectBase> server = Made(SMARTOBJECT_CREATETYPE::SERVER, first + 10, 0);
    server->RegistBattleSmartObjectBase();
    const Ref<BattleSmartObjectBase> c = Made(SMARTOBJECT_CREATETYPE::USER, 0, 7);
    c->RegistBattleSmartObjectBase();
    EXPECT_EQ(c->IdSet.Id, first + 11) << "a server number is never given out again";
    EXPECT_EQ(registry->Get(b->IdSet), b);

    // A copy made on another client answers to its maker's number; a second one under it is refused.
    const BattleSmartObjectID elsewhere{.type = SMARTOBJECT_CREATETYPE::USER, .Id = 500, .playerId = 9};
    // The copy's own id is of no kind, so it can only be found by the id handed to AddAs.
    const Ref<BattleSmartObjectBase> copy = Made(SMARTOBJECT_CREATETYPE::NONE, 0, 0);
    registry->AddAs(copy, elsewhere);
    EXPECT_EQ(registry->Get(elsewhere), copy);
    registry->AddAs(Made(SMARTOBJECT_CREATETYPE::NONE, 0, 0), elsewhere);
    EXPECT_EQ(registry->Get(elsewhere), copy) << "the registered one is kept";

    // A pooled object taken out again answers to its new id only.
    const BattleSmartObjectID before = b->IdSet;
    b->RegistBattleSmartObjectBase();
    EXPECT_FALSE(registry->Get(before));
    EXPECT_EQ(registry->Get(b->IdSet), b);
    const BattleSmartObjectID later{.type = SMARTOBJECT_CREATETYPE::USER, .Id = 501, .playerId = 9};
    registry->AddAs(copy, later);
    EXPECT_FALSE(registry->Get(elsewhere));
    EXPECT_EQ(registry->Get(later), copy);

    const BattleSmartObjectID gone = a->IdSet;
    a->GetObject().Destroy();
    // The entry is expected to be gone once a frame has passed, not at the moment of Destroy.
    RunFrames(1);
    EXPECT_FALSE(registry->Get(gone));
}

TEST(BattleSmartObjects, IdsMatchByTheKindOfTheRightHandSide)
{
    using T = SMARTOBJECT_CREATETYPE;
    const struct {
        BattleSmartObjectID left, right;
        bool equal;
    } cases[] = {
        {{T::SERVER, 4, 1}, {T::SERVER, 4, 2}, true}, // the player does not count for the server's
        {{T::USER, 4, 1}, {T::USER, 4, 2}, false},    // but does for a client's
        {{T::USER, 4, 1}, {T::USER, 4, 1}, true},     {{T::USER, 4, 1}, {T::SERVER, 4, 1}, false},
        {{T::NONE, 0, 0}, {T::NONE, 0, 0}, false}, // an id of no kind matches nothing
    };
    for (const auto& [left, right, equal] : cases) {
        EXPECT_EQ(left == right, equal) << left.Id << " " << right.Id;
        // Both operators have to agree in each row. For two NONE ids this means that != is true
        // although all their fields are the same.
        EXPECT_EQ(left != right, !equal);
    }
}

TEST(StrayBulletRecords, AChainObjectTravelsWithItsStrayBulletFieldsAndItsId)
{
    BP_FIRE_CHAIN_OBJECT sent;
    sent.actiorUnitId = 12;
    sent.strayBulletTemplateName = "FIRE_CHAIN_OBJECT_1";
    sent.targetUnitId = 31;
    sent.hitted = true;
    sent.targetHitboxIndex = 3;
    sent.hitLocalPosition = Vector3Data::FromVector3({0.5f, 1, -2});
    sent.smartObjectID = {.type = SMARTOBJECT_CREATETYPE::USER, .Id = 42, .playerId = 2};
    BP_FIRE_CHAIN_OBJECT received;
    received.FromBytes(sent.ToBytes());
    EXPECT_EQ(received.strayBulletTemplateName, "FIRE_CHAIN_OBJECT_1");
    EXPECT_EQ(received.targetHitboxIndex, 3);
    EXPECT_TRUE(received.hitted);
    EXPECT_EQ(received.hitLocalPosition.ToVector3(), Vec3(0.5f, 1, -2));
    // The id is of kind USER, so this comparison also covers the player number.
    EXPECT_EQ(received.smartObjectID, sent.smartObjectID);
    // Nine bytes end inside the record, and reading them has to throw instead of returning a
    // half-filled object.
    EXPECT_THROW(received.FromBytes(sent.ToBytes().substr(0, 9)), engine::DataError) << "cut short";
}
