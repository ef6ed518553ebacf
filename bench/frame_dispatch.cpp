#include "bench/bench.h"

#include "engine/scene/component.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

constexpr int kCount = 10'000;
constexpr float kFrame = 1.0f / 60;

struct Counting : Component {
    void OnFrame() override { ++frames; }
    int frames = 0;

    ENGINE_COMPONENT(Counting, Component)
};
ENGINE_REGISTER(Counting)

struct Resting : Component {
    Routine Doze()
    {
        for (;;)
            co_await Seconds(0.1);
    }

    ENGINE_COMPONENT(Resting, Component)
};
ENGINE_REGISTER(Resting)

template <class T>
void Populate()
{
    for (int i = 0; i < kCount; ++i)
        SceneObject::Create("")->AddComponent<T>();
}

void Frame()
{
    World::Step(kFrame);
}

} // namespace

// Outside the unnamed namespace, so that the compiler cannot know every override and call it directly.
struct PlainObject {
    virtual ~PlainObject() = default;
    virtual void Tick() { ++frames; }
    int frames = 0;
};

BENCH("frame-dispatch")
{
    std::vector<std::unique_ptr<PlainObject>> objects(kCount);
    std::ranges::generate(objects, [] { return std::make_unique<PlainObject>(); });
    Populate<Counting>();
    return bench::Ratio(Frame, [&] {
        for (const auto& object : objects)
            object->Tick();
    });
}

/// A frame with 10,000 components that have no frame hook, divided by an empty frame.
BENCH("frame-without-hooks")
{
    const double empty = bench::Seconds(Frame);
    Populate<Resting>();
    return bench::Seconds(Frame) / empty;
}

/// In 100 steady frames, with hooks and a waiting routine.
BENCH("frame-allocations")
{
    Populate<Counting>();
    const Ref<Resting> sleeper = SceneObject::Create("")->AddComponent<Resting>();
    sleeper->StartRoutine(sleeper->Doze());
    Frame();
    const size_t before = bench::Allocations();
    for (int i = 0; i < 100; ++i)
        Frame();
    return static_cast<double>(bench::Allocations() - before);
}
