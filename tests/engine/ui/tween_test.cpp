/*
 * Checks the easing curves at fixed points, then the two ways of animating a SceneObject: a
 * TweenPosition component attached to it, and the free Tweens calls with an optional `then`
 * callback. The tween tests start a movement, let RunSeconds advance time, and read back position
 * or scale. Values read in mid-movement get a tolerance, while a movement that has run out must
 * stand exactly on its target. Some checks work by silence: a `then` that calls ADD_FAILURE fails
 * the test if a stopped tween still reports an end.
 */
#include "engine/ui/tween.h"
#include "engine/ui/tweens.h"
#include "support/frames.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Easing, EveryCurveAtAQuarterAndAtThreeQuarters)
{
    // clang-format off
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::linear, 0.25, 0.75},
        {Ease::easeInQuad, 0.0625, 0.5625},        {Ease::easeOutQuad, 0.4375, 0.9375},        {Ease::easeInOutQuad, 0.125, 0.875},
        {Ease::easeInCubic, 0.015625, 0.421875},   {Ease::easeOutCubic, 0.578125, 0.984375},   {Ease::easeInOutCubic, 0.0625, 0.9375},
        {Ease::easeInQuart, 0.003906, 0.316406},   {Ease::easeOutQuart, 0.683594, 0.996094},   {Ease::easeInOutQuart, 0.03125, 0.96875},
        {Ease::easeInQuint, 0.000977, 0.237305},   {Ease::easeOutQuint, 0.762695, 0.999023},   {Ease::easeInOutQuint, 0.015625, 0.984375},
        {Ease::easeInSine, 0.076120, 0.617317},    {Ease::easeOutSine, 0.382683, 0.923880},    {Ease::easeInOutSine, 0.146447, 0.853553},
        {Ease::easeInExpo, 0.005524, 0.176777},    {Ease::easeOutExpo, 0.823223, 0.994476},    {Ease::easeInOutExpo, 0.015625, 0.984375},
        {Ease::easeInCirc, 0.031754, 0.338562},    {Ease::easeOutCirc, 0.661438, 0.968246},    {Ease::easeInOutCirc, 0.066987, 0.933013},
        {Ease::easeInBounce, 0.027344, 0.527344},  {Ease::easeOutBounce, 0.472656, 0.972656},  {Ease::easeInOutBounce, 0.117188, 0.882813},
        {Ease::easeInBack, -0.064137, 0.182590},   {Ease::easeOutBack, 0.817410, 1.064137},    {Ease::easeInOutBack, -0.099682, 1.099682},
        {Ease::easeInElastic, -0.005524, 0.088388}, {Ease::easeOutElastic, 0.911612, 1.005524}, {Ease::easeInOutElastic, -0.007813, 1.007813},
    };
    // clang-format on
    for (const auto& [ease, quarter, threeQuarters] : cases) {
        // The table is rounded to six decimals, for instance 0.25^4 = 0.00390625 is written
        // 0.003906, hence the tolerance of 1e-5.
        EXPECT_NEAR(Eased(ease, 0.25f), quarter, 1e-5) << EnumName(ease);
        EXPECT_NEAR(Eased(ease, 0.75f), threeQuarters, 1e-5) << EnumName(ease);
    }
    // Exact at both ends: the decaying swing of an elastic curve does not reach zero by itself,
    // and a leftover would leave the object beside its target.
    EXPECT_EQ(Eased(Ease::easeOutElastic, 0), 0);
    EXPECT_EQ(Eased(Ease::easeOutElastic, 1), 1);
    // Half of 2^-10: this curve starts slightly above zero, and the test holds it to that.
    EXPECT_EQ(Eased(Ease::easeInOutExpo, 0), 1.0f / 2048);
    // 0.95 lies in the last, smallest bounce, which the table's samples miss: 7.5625 * (0.95 -
    // 2.625 / 2.75)^2 + 0.984375 = 0.984531.
    EXPECT_NEAR(Eased(Ease::easeOutBounce, 0.95f), 0.984531, 1e-5);
}

TEST(Tween, WaitsPlaysFinishesOnceAndReverses)
{
    const Ref<SceneObject> object = SceneObject::Create("moved");
    const Ref<TweenPosition> tween = object->AddComponent<TweenPosition>();
    tween->to = {100, 0, 0};
    tween->ease = Ease::linear;
    tween->duration = 1;
    tween->delay = 0.5f;
    int finishes = 0;
    tween->finished.Add(tween, [&] { ++finishes; });

    // Half a second of delay, then half of the one-second move: x is near 50.
    RunSeconds(1);
    EXPECT_NEAR(object->LocalPosition().x, 50, 2);
    RunSeconds(2);
    EXPECT_EQ(object->LocalPosition().x, 100);
    EXPECT_FALSE(tween->IsEnabled());
    // The move ends at 1.5 s and time runs on to 3 s, so a repeated report would be counted here.
    EXPECT_EQ(finishes, 1);

    // Two seconds cover the way back even if the delay is waited for again.
    tween->Toggle();
    RunSeconds(2);
    EXPECT_EQ(object->LocalPosition().x, 0);
}

TEST(Tweens, ChainCancelAndEndWithTheirObject)
{
    const Ref<SceneObject> object = SceneObject::Create("moved");
    const Callback<> goOn{object, [object] { Tweens::Move(object, {30, 0, 0}, 1); }};
    Tweens::Move(object, {10, 0, 0}, 1, {.then = goOn});
    RunSeconds(1.5);
    // The first move ends at 10 and its callback starts the second, now half done: 10 + (30 - 10)
    // / 2 = 20.
    EXPECT_NEAR(object->Position().x, 20, 1);

    // Without the cancel, the remaining half second would carry x on to 30.
    Tweens::Cancel(object);
    RunSeconds(1);
    EXPECT_NEAR(object->Position().x, 20, 1);

    Tweens::Scale(object, Vec3{2}, 1, {.then = [] { ADD_FAILURE(); }});
    object->Destroy();
    RunSeconds(2);
}

TEST(Tweens, RestartedMidWayGoOnFromWhereTheyStand)
{
    const Ref<SceneObject> object = SceneObject::Create("moved");
    const Ref<SceneObject> beside = SceneObject::Create("beside");
    int ends = 0;
    const Callback<> counted{object, [&ends] { ++ends; }};
    Tweens::MoveLocal(object, {10, 0, 0}, 1, {.then = counted});
    Tweens::Scale(beside, Vec3{3}, 2, {.then = counted});
    RunSeconds(0.5);
    EXPECT_NEAR(object->LocalPosition().x, 5, 0.5);

    // As a row lays its icons out again, twice in one frame: each cancelled and sent on from where it stands.
    for (int i = 0; i < 2; ++i) {
        Tweens::Cancel(object);
        Tweens::MoveLocal(object, {20, 0, 0}, 1, {.then = counted});
    }
    const float from = object->LocalPosition().x;
    RunSeconds(0.5);
    // From about 5, half the time gives 5 + 15 / 2 = 12.5; a restart from 0 would give 10 and miss
    // the tolerance.
    EXPECT_NEAR(object->LocalPosition().x, from + (20 - from) / 2, 1);
    EXPECT_NEAR(beside->LocalScale().x, 2, 0.1);
    RunSeconds(1.5);
    EXPECT_EQ(object->LocalPosition().x, 20);
    EXPECT_EQ(beside->LocalScale().x, 3);
    // Four tweens were given this callback; the two cancelled moves do not count.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(Tweens::IsTweening(object));
}

TEST(Tweens, AnEndThatCancelsItselfAndAnotherStopsOnlyThoseTwo)
{
    const Ref<SceneObject> object = SceneObject::Create("moved");
    const Ref<SceneObject> other = SceneObject::Create("other");
    const Ref<SceneObject> third = SceneObject::Create("third");
    Tweens::Id self = 0;
    // `self` is captured by reference because MoveLocal returns the id only after the callback has
    // been handed over.
    const Callback<> cancels{object, [&self, other] {
                                 Tweens::Cancel(self);
                                 Tweens::Cancel(other);
                             }};
    self = Tweens::MoveLocal(object, {10, 0, 0}, 0.5f, {.then = cancels});
    Tweens::MoveLocal(other, {10, 0, 0}, 1, {.then = [] { ADD_FAILURE(); }});
    // Started after the two that stop, so it shows whether cancelling from within an end disturbs
    // the tweens behind them.
    Tweens::MoveLocal(third, {10, 0, 0}, 1);
    RunSeconds(2);
    EXPECT_EQ(object->LocalPosition().x, 10);
    EXPECT_NEAR(other->LocalPosition().x, 5, 1);
    EXPECT_EQ(third->LocalPosition().x, 10);
    EXPECT_FALSE(Tweens::IsTweening(other));

    // The places they leave serve the next ones.
    Tweens::MoveLocal(other, {0, 0, 0}, 0.5f);
    RunSeconds(1);
    EXPECT_EQ(other->LocalPosition().x, 0);
}

} // namespace
