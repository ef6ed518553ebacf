#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LookupLamp : Component {
    int watts = 0;
    ENGINE_COMPONENT(LookupLamp, Component)
};
ENGINE_REGISTER(LookupLamp)

/// A class between two registered ones, with no registration of its own, as a class template for components is.
struct Glowing : LookupLamp {
    virtual int Brightness() const = 0;
};

/// Something that is no component, put first, so that a LookupBeacon does not start where its Component part does.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 3;
};

struct LookupBeacon : Tagged, Glowing {
    int Brightness() const override { return 7; }
    ENGINE_COMPONENT(LookupBeacon, Glowing)
};
ENGINE_REGISTER(LookupBeacon)

struct LookupDoor : Component {
    ENGINE_COMPONENT(LookupDoor, Component)
};
ENGINE_REGISTER(LookupDoor)

/// A class of its own without its own registration, made as a LookupLamp: it is found as a LookupLamp and not as
/// itself.
struct Unlisted : LookupLamp {};

TEST(ComponentLookup, FindsAClassAndItsDescendantsButNoSiblingClass)
{
    const Ref<SceneObject> hall = SceneObject::Create("hall");
    const Ref<LookupDoor> door = hall->AddComponent<LookupDoor>();
    const Ref<LookupBeacon> beacon = hall->AddComponent<LookupBeacon>();
    const Ref<LookupLamp> lamp = hall->AddComponent<LookupLamp>();

    EXPECT_EQ(hall->GetComponent<LookupDoor>(), door);
    // The first in order that is a LookupLamp, which the LookupBeacon is; its address is that of its LookupLamp part.
    EXPECT_EQ(hall->GetComponent<LookupLamp>().Get(), static_cast<LookupLamp*>(beacon.Get()));
    EXPECT_EQ(hall->GetComponent<LookupBeacon>(), beacon);
    EXPECT_EQ(hall->GetComponent<LookupBeacon>()->tag, 3);
    EXPECT_EQ(hall->GetComponent<Glowing>()->Brightness(), 7);
    EXPECT_EQ(hall->GetComponents<LookupLamp>(), (std::vector<Ref<LookupLamp>>{beacon, lamp}));
    EXPECT_EQ(hall->GetComponents<Component>().size(), 3u);
    EXPECT_FALSE(hall->GetComponent<Unlisted>());
    hall->GetComponent<LookupLamp>()->watts = 40;
    EXPECT_EQ(beacon->watts, 40);
}

TEST(ComponentLookup, WalksChildrenParentsAndTheWorldInTreeOrder)
{
    const Ref<SceneObject> hall = SceneObject::Create("hall");
    const Ref<SceneObject> left = SceneObject::Create("left", hall);
    const Ref<SceneObject> right = SceneObject::Create("right", hall);
    const Ref<SceneObject> switchedOff = SceneObject::Create("off", left);
    const Ref<LookupBeacon> hidden = switchedOff->AddComponent<LookupBeacon>();
    const Ref<LookupLamp> shown = right->AddComponent<LookupLamp>();
    const Ref<LookupDoor> door = hall->AddComponent<LookupDoor>();
    switchedOff->SetActive(false);

    EXPECT_EQ(hall->GetComponentInChildren<LookupLamp>(), shown);
    EXPECT_EQ(hall->GetComponentInChildren<LookupLamp>(true).Get(), static_cast<LookupLamp*>(hidden.Get()));
    EXPECT_EQ(hall->GetComponentsInChildren<LookupLamp>(true).size(), 2u);
    EXPECT_FALSE(hall->GetComponentInChildren<Glowing>());
    EXPECT_EQ(hall->GetComponentInChildren<Glowing>(true)->Brightness(), 7);
    EXPECT_EQ(switchedOff->GetComponentInParent<LookupDoor>(), door);
    EXPECT_FALSE(right->GetComponentInParent<LookupBeacon>());
    EXPECT_EQ(World::FindComponent<LookupLamp>(), shown);
    EXPECT_EQ(World::FindComponents<LookupBeacon>().size(), 0u);
}

} // namespace
} // namespace engine
