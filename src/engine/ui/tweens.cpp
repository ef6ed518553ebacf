/*
 * Runs moves started from code in one shared list, which StepAll goes through in each animation
 * phase. The named moves pass a getter and a setter to Start, which turns them into a function of
 * a share from 0 to 1 and hands that to Value, where the entry is made. An entry is alive while
 * its `object` is set: finishing, cancelling or losing the object empties it. Emptied entries go
 * to the spare list, but never while a step is under way.
 */
#include "engine/ui/tweens.h"

#include "engine/scene/world.h"
#include "engine/ui/widget.h"

#include <list>

namespace engine {
namespace {

struct Running {
    Tweens::Id id = 0;
    /// Emptied to cancel.
    Ref<SceneObject> object;
    float seconds = 0;
    Callback<float> apply;
    TweenOptions options;
    float elapsed = 0;
};

struct Tweening {
    std::list<Running> running;
    /// The places of ended tweens, kept for the next ones, so that a screen that moves its widgets again and again,
    /// cancelling and restarting, allocates nothing for them.
    std::list<Running> spare;
    /// While the tweens are stepped, the one in hand stays in its place until all have been.
    bool stepping = false;
};

Global<Tweening> tweening;
Global<Tweens::Id> lastId;

void Retire(std::list<Running>::iterator tween)
{
    // Lets go of what its callbacks hold now rather than when the place is next taken.
    tween->apply = {};
    tween->options = {};
    // Splicing moves the node itself, so nothing is allocated and iterators to other entries stay
    // valid.
    tweening->spare.splice(tweening->spare.end(), tweening->running, tween);
}

void RetireEnded()
{
    std::list<Running>& running = tweening->running;
    for (auto tween = running.begin(); tween != running.end();) {
        // Taken first, since Retire moves the node to the other list, and going on from there
        // would walk the spares.
        const auto next = std::next(tween);
        if (!tween->object)
            Retire(tween);
        tween = next;
    }
}

/// Reads the start value when the first step is taken.
template <class T, class Get, class Set>
Tweens::Id Start(const Ref<SceneObject>& object, T to, float seconds, const TweenOptions& options, Get get, Set set)
{
    // Step does not call this until the delay is over, so the start value includes whatever moved
    // the object meanwhile.
    const auto apply = [=, from = std::optional<T>{}](float share) mutable {
        if (!from)
            from = std::invoke(get, *object);
        // Rotations need slerp: blending quaternions by sums, as below, would not keep them of
        // unit length.
        if constexpr (std::same_as<T, Quat>)
            std::invoke(set, *object, glm::slerp(*from, to, share));
        else
            std::invoke(set, *object, share == 1 ? to : *from + (to - *from) * share);
    };
    return Tweens::Value(object, 0, 1, seconds, {object, apply}, options);
}

void Step(Running& tween)
{
    // Counts the delay too, which is taken off again below.
    tween.elapsed += tween.options.unscaled ? Time::RealDelta() : Time::Delta();
    if (tween.elapsed < tween.options.delay)
        return;
    // With a delay of 0.5 and 2 seconds to run, 1.5 elapsed gives 0.5 turns. A length of 0 counts
    // as finished at once.
    const float turns = tween.seconds > 0 ? (tween.elapsed - tween.options.delay) / tween.seconds : 1;
    if (tween.options.pingPong) {
        // Folds the turns into a rise and fall: 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5 and 2
        // gives 0 again. This branch never ends the tween, so `then` is not called.
        tween.apply(Eased(tween.options.ease, 1 - std::abs(Repeat(turns, 2) - 1)));
    } else if (turns < 1) {
        tween.apply(Eased(tween.options.ease, turns));
    } else {
        tween.apply(1);
        // If `apply` has just cancelled the tween, the object is already null and `then` stays
        // silent. Emptying it first also means that `then` no longer finds this tween running.
        if (std::exchange(tween.object, nullptr))
            tween.options.then();
    }
}

void StepAll()
{
    // What a step starts waits for the next frame.
    const Tweens::Id newest = *lastId;
    // A guard, so the flag is cleared even when a callback throws; left set, it would keep Cancel
    // from retiring anything.
    struct Stepping {
        Stepping() { tweening->stepping = true; }
        ~Stepping() { tweening->stepping = false; }
    };
    {
        const Stepping stepping;
        // Callbacks may append to the list during this loop, which leaves a std::list's iterators
        // valid; the id check skips the newcomers.
        for (Running& tween : tweening->running) {
            if (tween.object && tween.id <= newest)
                Step(tween);
        }
    }
    RetireEnded();
}

} // namespace

Tweens::Id Tweens::Move(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options)
{
    return Start(object, to, seconds, options, &SceneObject::Position, &SceneObject::SetPosition);
}

Tweens::Id Tweens::MoveLocal(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options)
{
    return Start(object, to, seconds, options, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
}

Tweens::Id Tweens::Scale(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options)
{
    return Start(object, to, seconds, options, &SceneObject::LocalScale, &SceneObject::SetLocalScale);
}

Tweens::Id Tweens::Rotate(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options)
{
    // The angles become a quaternion here, so Start takes its slerp branch.
    return Start(object, FromEuler(to), seconds, options, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation);
}

Tweens::Id Tweens::Fade(Ref<SceneObject> object, float to, float seconds, const TweenOptions& options)
{
    return Start(
        object, to, seconds, options, [](SceneObject& faded) { return faded.GetComponent<Widget>()->Alpha(); },
        [](SceneObject& faded, float alpha) { faded.GetComponent<Widget>()->SetAlpha(Clamp01(alpha)); });
}

Tweens::Id Tweens::Value(Ref<SceneObject> object, float from, float to, float seconds, const Callback<float>& apply,
                         const TweenOptions& options)
{
    // Only the first tween finds 0 here, so StepAll is added once, and ids start at 1.
    if (*lastId == 0)
        World::On(Phase::Animation).Add(&StepAll);
    // At share 1 it gives `to` itself, as the sum could miss it by a rounding error.
    const Callback<float> byShare = Unowned{[=](float share) { apply(share == 1 ? to : from + (to - from) * share); }};
    std::list<Running>& running = tweening->running;
    std::list<Running>& spare = tweening->spare;
    if (spare.empty())
        running.emplace_back();
    else
        running.splice(running.end(), spare, spare.begin());
    // Overwrites the whole entry, so a reused place starts with nothing elapsed.
    running.back() = Running{++*lastId, std::move(object), seconds, byShare, options};
    return running.back().id;
}

void Tweens::Cancel(Ref<SceneObject> object)
{
    for (Running& tween : tweening->running) {
        if (tween.object == object)
            tween.object = nullptr;
    }
    // During a step the loop may stand on one of these nodes, so they are only emptied and StepAll
    // retires them afterwards.
    if (!tweening->stepping)
        RetireEnded();
}

void Tweens::Cancel(Id id)
{
    const auto found = std::ranges::find(tweening->running, id, &Running::id);
    // The id of a tween already retired is quietly ignored.
    if (found == tweening->running.end())
        return;
    found->object = nullptr;
    if (!tweening->stepping)
        Retire(found);
}

bool Tweens::IsTweening(Ref<SceneObject> object)
{
    // Ended entries may still wait in the list with a null object, which a null argument would
    // match.
    return object && std::ranges::find(tweening->running, object, &Running::object) != tweening->running.end();
}

} // namespace engine
