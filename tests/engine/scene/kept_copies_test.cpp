#include "engine/scene/kept_copies.h"

#include "engine/base/spare_blocks.h"
#include "engine/scene/component.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Runner : Component {
    Routine Waits() { co_await NextFrame(); }

    ENGINE_COMPONENT(Runner, Component)
};
ENGINE_REGISTER(Runner)

struct CountingWatch : BlockWatch {
    void Taken(void*, std::size_t) override { ++taken; }
    void Given(void*, std::size_t) override {}

    std::size_t taken = 0;
};

/// The blocks that the first reference to the object of a copy's runner and the runner's first routine take. Making a
/// copy refers to each of its components already, but not to each of its objects.
std::size_t FirstUse(bool readied)
{
    const Ref<SceneObject> copy = Templates::Instantiate("bullet");
    if (readied)
        PrepareKeptCopy(*copy);
    Runner& runner = *copy->GetComponentInChildren<Runner>(true);
    CountingWatch watch;
    const Ref<SceneObject> trail{runner.GetObject()};
    runner.StartRoutine(runner.Waits());
    return watch.taken;
}

TEST(KeptCopies, AReadiedCopyHasTheLifelinesAndTheRoomThatItsFirstUseWouldTake)
{
    Templates::Add(R"(<Templates><Template name="bullet"><Object name="trail"><Runner/></Object></Template>
        </Templates>)");
    const std::size_t unreadied = FirstUse(false);
    const std::size_t readied = FirstUse(true);
    EXPECT_EQ(unreadied - readied, 2u) << "the trail's lifeline and the room of the runner's list of routines";
}

} // namespace
} // namespace engine
