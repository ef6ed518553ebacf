#include "core/singleton.h"
#include "engine/scene/world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

struct SoundDesk : Singleton<SoundDesk> {
    ENGINE_COMPONENT(SoundDesk, Component)
};
ENGINE_REGISTER(SoundDesk)

struct LoudSoundDesk : SoundDesk {
    ENGINE_COMPONENT(LoudSoundDesk, SoundDesk)
};
ENGINE_REGISTER(LoudSoundDesk)

} // namespace

TEST(Singleton, IsTheFirstActiveOneInTreeOrderOrElseANewOne)
{
    const Ref<SceneObject> stage = SceneObject::Create("stage");
    const Ref<SceneObject> off = SceneObject::Create("off", stage);
    const Ref<SoundDesk> switchedOff = off->AddComponent<SoundDesk>();
    off->SetActive(false);
    const Ref<SceneObject> back = SceneObject::Create("back", stage);
    const Ref<SceneObject> booth = SceneObject::Create("booth", back);
    const Ref<LoudSoundDesk> loud = booth->AddComponent<LoudSoundDesk>();
    const Ref<SceneObject> front = SceneObject::Create("front", stage);
    front->AddComponent<SoundDesk>();

    // Below the switched-off branch comes first in the tree, but only active objects are looked at; a derived class
    // is one, and the one in front comes later.
    EXPECT_EQ(SoundDesk::Instance().Get(), static_cast<SoundDesk*>(loud.Get()));

    back->Destroy();
    RunFrames();
    ASSERT_TRUE(SoundDesk::Instance());
    EXPECT_EQ(&SoundDesk::Instance()->GetObject(), front.Get());

    // Only the switched-off one is left: a new one is made.
    front->Destroy();
    RunFrames();
    const Ref<SoundDesk> made = SoundDesk::Instance();
    ASSERT_TRUE(made);
    ASSERT_TRUE(switchedOff);
    EXPECT_NE(made, switchedOff);
    EXPECT_FALSE(made->GetObject().IsWithin(*stage));
}
