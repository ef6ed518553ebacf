/*
 * These tests pin down how smart objects get and give up their ids, and how the records that relay
 * chain objects are written, read back and reused. Objects go into one shared registry, either
 * under a number it hands out or under an id that comes with them, and are looked up by that id
 * afterwards. The record tests send one record's bytes into another and check what survives, what
 * returns to its default and which memory is kept. The last one borrows records from the packet
 * factory, where the lifetime of the borrowed handle decides whether the kept object can be lent
 * again.
 */
#include "battle/guns/stray_bullets.h"
#include "battle/units/battle_smart_object.h"
#include "net/battle/battle_packet_data.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

// Sets the id but does not register the object, so each test chooses between a number from the
// registry and a given id.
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
    // The registry is shared within the process, so the expected numbers are counted from its
    // present lastID instead of from 1. With lastID at 4, a gets 5 and b gets 6.
    const int32_t first = registry->lastID + 1;
    const Ref<BattleSmartObjectBase> a = Made(SMARTOBJECT_CREATETYPE::USER, 0, 7);
    const Ref<BattleSmartObjectBase> b = Made(SMARTOBJECT_CREATETYPE::USER, 0, 7);
    a->RegistBattleSmartObjectBase();
    b->RegistBattleSmartObjectBase();
    EXPECT_EQ(a->IdSet.Id, first);
    EXPECT_EQ(b->IdSet.Id, first + 1);
    // Registering a server object with a higher number must raise the counter too. If first is 5,
    // the server's object holds 15 and the next user object gets 16, although 7 to 14 were not
    // handed out.
    const Ref<BattleSmartObjectBase> server = Made(SMARTOBJECT_CREATETYPE::SERVER, first + 10, 0);
    server->RegistBattleSmartObjectBase();
    const Ref<BattleSmartObjectBase> c = Made(SMARTOBJECT_CREATETYPE::USER, 0, 7);
    c->RegistBattleSmartObjectBase();
    EXPECT_EQ(c->IdSet.Id, first + 11) << "a server number is never given out again";
    EXPECT_EQ(registry->Get(b->IdSet), b);

    // A copy made on another client answers to its maker's number; a second one under it is refused.
    const BattleSmartObjectID elsewhere{.type = SMARTOBJECT_CREATETYPE::USER, .Id = 500, .playerId = 9};
    // The copy starts with no kind and number 0; AddAs has to give it the foreign id, or the
    // lookup below would find nothing.
    const Ref<BattleSmartObjectBase> copy = Made(SMARTOBJECT_CREATETYPE::NONE, 0, 0);
    registry->AddAs(copy, elsewhere);
    EXPECT_EQ(registry->Get(elsewhere), copy);
    registry->AddAs(Made(SMARTOBJECT_CREATETYPE::NONE, 0, 0), elsewhere);
    EXPECT_EQ(registry->Get(elsewhere), copy) << "the registered one is kept";

    // A pooled object taken out again answers to its new id only.
    const BattleSmartObjectID before = b->IdSet;
    // Registering again writes a new id into the object, so the old one had to be copied
    // beforehand. The entry under the old id must go with it, or one object would answer to two
    // ids.
    b->RegistBattleSmartObjectBase();
    EXPECT_FALSE(registry->Get(before));
    EXPECT_EQ(registry->Get(b->IdSet), b);
    const BattleSmartObjectID later{.type = SMARTOBJECT_CREATETYPE::USER, .Id = 501, .playerId = 9};
    // The same rule holds for a given id: adding the copy under 501 must drop its entry under 500.
    registry->AddAs(copy, later);
    EXPECT_FALSE(registry->Get(elsewhere));
    EXPECT_EQ(registry->Get(later), copy);

    // Copied by value, because the object that carries the id is about to go.
    const BattleSmartObjectID gone = a->IdSet;
    a->GetObject().Destroy();
    // The lookup is made after a frame has run, which gives the destruction time to take effect
    // and reach the registry.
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
    // Both operators are checked, since != must stay the exact opposite of ==. That holds for ids
    // of no kind as well: two identical ones are unequal, so == cannot be used to ask whether an
    // id is blank.
    for (const auto& [left, right, equal] : cases) {
        EXPECT_EQ(left == right, equal) << left.Id << " " << right.Id;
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
    // Starts from defaults, so a field that was not written or not read shows up as a default
    // below.
    BP_FIRE_CHAIN_OBJECT received;
    received.FromBytes(sent.ToBytes());
    EXPECT_EQ(received.strayBulletTemplateName, "FIRE_CHAIN_OBJECT_1");
    EXPECT_EQ(received.targetHitboxIndex, 3);
    EXPECT_TRUE(received.hitted);
    EXPECT_EQ(received.hitLocalPosition.ToVector3(), Vec3(0.5f, 1, -2));
    // For two ids of the user kind this comparison covers the player as well as the number.
    EXPECT_EQ(received.smartObjectID, sent.smartObjectID);
    // Nine bytes cannot hold the whole record. The reader has to throw instead of leaving the
    // missing fields quietly at some value.
    EXPECT_THROW(received.FromBytes(sent.ToBytes().substr(0, 9)), engine::DataError) << "cut short";
}

TEST(StrayBulletRecords, AKeptRecordReadAgainAndAgainShowsOnlyTheLastRelayAndKeepsTheRoomOfItsName)
{
    BP_FIRE_CHAIN_OBJECT first;
    first.strayBulletTemplateName = "FIRE_CHAIN_OBJECT_LONGER_NAME";
    first.hitted = true;
    first.targetHitboxIndex = 3;
    first.smartObjectID = {.type = SMARTOBJECT_CREATETYPE::USER, .Id = 42, .playerId = 2};
    // A stray bullet's relay lacks the chain's id, which must then read as in a new record.
    BP_FIRE_STRAYBULLET shorter;
    shorter.strayBulletTemplateName = "FIRE_CHAIN_SKILL_1";
    shorter.actiorUnitId = 7;

    BP_FIRE_CHAIN_OBJECT kept;
    kept.FromBytes(first.ToBytes());
    // Remembers where the characters lie. The first name has 29 characters and the second 18, so
    // the second fits the same buffer and reading it needs no new one.
    const char* room = kept.strayBulletTemplateName.data();
    kept.FromBytes(shorter.ToBytes());
    EXPECT_EQ(kept.strayBulletTemplateName, "FIRE_CHAIN_SKILL_1");
    EXPECT_EQ(kept.strayBulletTemplateName.data(), room) << "read into the room of the longer name";
    EXPECT_EQ(kept.actiorUnitId, 7);
    // The shorter record leaves these fields at their defaults, so a true or a 3 here would be
    // left over from the relay before.
    EXPECT_FALSE(kept.hitted);
    EXPECT_EQ(kept.targetHitboxIndex, -1);
    // The id is compared field by field, because == answers false for two ids of no kind even when
    // they are alike.
    EXPECT_EQ(kept.smartObjectID.type, SMARTOBJECT_CREATETYPE{});
    EXPECT_EQ(kept.smartObjectID.Id, 0);
    EXPECT_EQ(kept.smartObjectID.playerId, 0);
    // A failed read may leave the record half filled. The rule is that the next full read must
    // replace whatever it left, which the following lines check.
    EXPECT_THROW(kept.FromBytes(first.ToBytes().substr(0, 9)), engine::DataError);
    kept.FromBytes(first.ToBytes());
    EXPECT_EQ(kept.smartObjectID, first.smartObjectID) << "the next relay after a damaged one reads whole";
    EXPECT_EQ(kept.strayBulletTemplateName, first.strayBulletTemplateName);
}

TEST(StrayBulletRecords, AThrowsKeptRecordIsAimedAnewButForItsName)
{
    BP_FIRE_CHAIN_OBJECT record;
    record.strayBulletTemplateName = "FIRE_CHAIN_SKILL_1";
    record.actiorUnitId = 12;
    record.targetUnitId = 31;
    record.hitted = true;
    record.targetHitboxIndex = 3;
    record.hitLocalPosition = Vector3Data::FromVector3({0.5f, 1, -2});
    record.smartObjectID = {.type = SMARTOBJECT_CREATETYPE::USER, .Id = 42, .playerId = 2};
    const char* room = record.strayBulletTemplateName.data();

    // Nobody to aim with: nothing of the last throw may travel with the next.
    EXPECT_FALSE(FireChainStrayBullet::AimTargetData(nullptr, record));
    EXPECT_EQ(record.strayBulletTemplateName, "FIRE_CHAIN_SKILL_1");
    // The same address shows that the name was neither cleared and written again elsewhere nor
    // moved into a new record.
    EXPECT_EQ(record.strayBulletTemplateName.data(), room);
    // An untouched record supplies the expected values, so the test still holds if a default
    // changes.
    const BP_FIRE_CHAIN_OBJECT fresh;
    EXPECT_EQ(record.actiorUnitId, fresh.actiorUnitId);
    EXPECT_EQ(record.targetUnitId, fresh.targetUnitId);
    EXPECT_EQ(record.hitted, fresh.hitted);
    EXPECT_EQ(record.targetHitboxIndex, fresh.targetHitboxIndex);
    EXPECT_EQ(record.hitLocalPosition.ToVector3(), fresh.hitLocalPosition.ToVector3());
    EXPECT_EQ(record.smartObjectID.type, fresh.smartObjectID.type);
    EXPECT_EQ(record.smartObjectID.Id, fresh.smartObjectID.Id);
    EXPECT_EQ(record.smartObjectID.playerId, fresh.smartObjectID.playerId);
}

TEST(StrayBulletRecords, ARelayIsReadIntoItsKindsKeptObjectUnlessThatOneIsStillLent)
{
    BattlePacketFactory::DescribeAll();
    const auto kind = static_cast<int32_t>(BATTLEPACKETID::FIRE_CHAIN_OBJECT);
    // A bare pointer kept beyond the block for comparing addresses; it owns nothing.
    BattlePacketDataBase* kept = nullptr;
    {
        const BattlePacketFactory::Lent lent = BattlePacketFactory::Lend(kind);
        ASSERT_TRUE(lent);
        kept = lent.get();
        // The factory returns the base type, so the cast proves that the number led to the chain
        // object's record.
        EXPECT_NE(dynamic_cast<BP_FIRE_CHAIN_OBJECT*>(kept), nullptr);
        // A relay of the same kind that arrives while the first is acted on.
        const BattlePacketFactory::Lent inner = BattlePacketFactory::Lend(kind);
        ASSERT_TRUE(inner);
        // The outer handle is still alive, so the kept object is taken. Handing it out twice would
        // let the second relay overwrite the first while that one is being acted on.
        EXPECT_NE(inner.get(), kept);
    }
    // Both handles ended with the block, and the kept object is the one to be lent again, not the
    // extra one made for the inner relay.
    EXPECT_EQ(BattlePacketFactory::Lend(kind).get(), kept) << "given back";
    // A kind without a record gives an empty handle, so callers have to test it before use.
    EXPECT_FALSE(BattlePacketFactory::Lend(static_cast<int32_t>(BATTLEPACKETID::NONE)));
}
