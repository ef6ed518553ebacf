/*
 * Checks the timers and the object pool at their edges: periods of zero or less, long steps,
 * copies returned twice, destroyed copies and pools that run out. The tickers are given their time
 * step directly, while the global timer and the pool's delayed returns depend on World::Step. A
 * pool is set up with Init from an original that carries zqObjectPoolElement, then gives copies
 * out through Spawn and takes them back through Despawn.
 */
#include "core/object_pool.h"
#include "core/timers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>

using namespace ZANTO;
using engine::World;

namespace {

struct Ticks : engine::Object {
    void Tick() { ++count; }
    int count = 0;
};

} // namespace

TEST(Timers, APeriodOfNothingOrLessFiresOncePerStepInsteadOfForEver)
{
    // Catching up by taking away a period of 0 or less would never use up the time. Such periods
    // fire once per update instead, so three steps give three ticks.
    for (const float period : {0.0f, -1.0f}) {
        Ticks ticks;
        zqTicker ticker;
        ticker.Init(period);
        ticker.SetCallBack({&ticks, &Ticks::Tick});
        ticker.StartTimer();
        for (int step = 0; step < 3; ++step)
            ticker.Update(0.1f);
        EXPECT_EQ(ticks.count, 3) << period;

        Ticks repeats;
        zqGolbalTimer timer;
        timer.Init(period);
        timer.CallBackFnEveyTick();
        timer.SetCallBack({&repeats, &Ticks::Tick});
        timer.StartTimer();
        for (int step = 0; step < 3; ++step) {
            // This timer's Update takes no time step, so the world's clock has to move first.
            World::Step(0.1f);
            timer.Update();
        }
        EXPECT_EQ(repeats.count, 3) << period;
    }
}

TEST(Timers, ARegularTickerCatchesUpOnWholePeriodsAndStopsAfterOneWhenAskedTo)
{
    Ticks ticks;
    zqTicker ticker;
    ticker.Init(0.25f);
    ticker.SetCallBack({&ticks, &Ticks::Tick});
    ticker.StartTimer();
    // 1.1 seconds hold four whole periods of 0.25, with 0.1 left over.
    ticker.Update(1.1f);
    EXPECT_EQ(ticks.count, 4);

    // The next 1.1 seconds would again hold four periods, but with once set the ticker fires a
    // single time, giving 5, and the update after that adds nothing.
    ticker.once = true;
    ticker.Update(1.1f);
    EXPECT_EQ(ticks.count, 5);
    ticker.Update(1.1f);
    EXPECT_EQ(ticks.count, 5);
}

TEST(ObjectPool, ACopyGivenBackTwiceIsListedOnceAndADestroyedOneIsNeverHandedOut)
{
    const Ref<engine::SceneObject> original = engine::SceneObject::Create("Bullet");
    original->AddComponent<zqObjectPoolElement>();
    const Ref<zqObjectPool> pool = engine::SceneObject::Create("Pool")->AddComponent<zqObjectPool>();
    // Two copies, and both are taken out below, so that from here on each Spawn shows exactly what
    // was given back.
    pool->Init(original, {.initSize = 2, .increasement = true, .increasementSize = 1});

    const Ref<zqObjectPoolElement> first = pool->Spawn();
    const Ref<zqObjectPoolElement> second = pool->Spawn();
    ASSERT_TRUE(first && second);
    first->Despawn();
    first->Despawn();
    EXPECT_EQ(pool->Spawn(), first);
    // The second copy is still in use and the first has just been handed out, so the pool has to
    // grow.
    EXPECT_NE(pool->Spawn(), first) << "the copy was listed as free twice";

    second->Despawn();
    // Destroyed while it waits in the pool as free. The step lets the destruction finish before
    // the pool is asked again.
    second->GetObject().Destroy();
    World::Step(0.1f);
    const Ref<zqObjectPoolElement> next = pool->Spawn();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->GetObject().IsActive());

    // One destroyed behind a free one is passed by when its turn comes.
    const Ref<zqObjectPool> other = engine::SceneObject::Create("Pool")->AddComponent<zqObjectPool>();
    other->Init(original, {.initSize = 2, .increasement = true, .increasementSize = 1});
    const Ref<zqObjectPoolElement> ahead = other->Spawn();
    const Ref<zqObjectPoolElement> behind = other->Spawn();
    ahead->Despawn();
    behind->Despawn();
    behind->GetObject().Destroy();
    World::Step(0.1f);
    // The free copies are now the living one and, after it, the destroyed one. The first Spawn
    // gives the living one, the second has to skip the other and make a new copy.
    EXPECT_EQ(other->Spawn(), ahead);
    const Ref<zqObjectPoolElement> made = other->Spawn();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->GetObject().IsActive());
    EXPECT_NE(made, ahead);
}

TEST(ObjectPool, OutOfFreeCopiesAFixedPoolHandsOutItsOldestLiveCopyAndMakesOneOnlyWhenNoneLives)
{
    const Ref<engine::SceneObject> original = engine::SceneObject::Create("Bullet");
    original->AddComponent<zqObjectPoolElement>();
    const Ref<zqObjectPool> pool = engine::SceneObject::Create("Pool")->AddComponent<zqObjectPool>();
    // This pool may not grow, so with its three copies in use a further Spawn has to take one
    // back.
    pool->Init(original, {.initSize = 3, .increasement = false, .increasementSize = 1});
    const Ref<zqObjectPoolElement> oldest = pool->Spawn();
    const Ref<zqObjectPoolElement> middle = pool->Spawn();
    const Ref<zqObjectPoolElement> newest = pool->Spawn();

    oldest->GetObject().Destroy(); // gone at once, though it lasts to the end of the frame
    EXPECT_EQ(pool->Spawn(), middle);
    // Handing middle out again made it the latest in use, which leaves newest as the oldest. With
    // newest destroyed the turn comes back to middle.
    newest->GetObject().Destroy();
    World::Step(0.1f);
    EXPECT_EQ(pool->Spawn(), middle) << "the destroyed copy ahead of it is passed by";

    // Now none of the three lives, and even a pool that may not grow makes a copy rather than
    // return nothing.
    middle->GetObject().Destroy();
    World::Step(0.1f);
    const Ref<zqObjectPoolElement> made = pool->Spawn();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->GetObject().IsActive());
}

TEST(ObjectPool, ADelayedReturnComesEvenWhenTheCopyWasHiddenAndNotIntoItsNextUse)
{
    const Ref<engine::SceneObject> original = engine::SceneObject::Create("Shell");
    original->AddComponent<zqObjectPoolElement>();
    const auto makePool = [&](bool grows) {
        const Ref<zqObjectPool> pool = engine::SceneObject::Create("Pool")->AddComponent<zqObjectPool>();
        // With a single copy, a second Spawn shows at once whether the pool grew, reused the copy
        // or got it back.
        pool->Init(original, {.initSize = 1, .increasement = grows, .increasementSize = 1});
        return pool;
    };

    const Ref<zqObjectPool> growing = makePool(true);
    const Ref<zqObjectPoolElement> shell = growing->Spawn();
    shell->Despawn(1);
    shell->SetActive(false); // hidden by its user meanwhile
    // Eleven steps of 0.1 carry the clock just past the delay of 1 second, although the copy was
    // inactive the whole time.
    for (int step = 0; step < 11; ++step)
        World::Step(0.1f);
    EXPECT_EQ(growing->Spawn(), shell) << "back in its pool, rather than a new copy made";

    // A copy handed out again while in use is not cut short by the return that its last use asked for.
    const Ref<zqObjectPool> fixed = makePool(false);
    const Ref<zqObjectPoolElement> only = fixed->Spawn();
    // This return would come due at 1.0. The copy is handed out again at 0.5 and the clock then
    // runs to 1.1, so if the old return still counted, the copy would be inactive at the end.
    only->Despawn(1);
    World::Step(0.5f);
    ASSERT_EQ(fixed->Spawn(), only);
    World::Step(0.6f);
    EXPECT_TRUE(only->GetObject().IsActive());
}
