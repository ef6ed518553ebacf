/*
 * Collects all objects below its own at any depth, sorts them by the number in their names and
 * spreads those between the ends along a quadratic curve.
 */
#include "tools/debug_draw/line_maker.h"

#include "engine/base/numbers.h"
#include "engine/base/text.h"

#include <algorithm>

ENGINE_REGISTER(LineMaker, Arrange)

namespace {

void Gather(SceneObject& object, std::vector<Ref<SceneObject>>& into)
{
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        into.emplace_back(child);
        Gather(child, into);
    }
}

} // namespace

void LineMaker::Arrange()
{
    std::vector<Ref<SceneObject>> points;
    Gather(GetObject(), points);
    std::vector<std::pair<int64_t, Ref<SceneObject>>> numbered;
    for (const Ref<SceneObject>& point : points) {
        const std::optional<int64_t> number = engine::ParseNumber<int64_t>(point->name);
        if (!number) {
            Debug::LogError(Format("LineMaker {0}: \"{1}\" is not a number, so nothing is arranged", GetObject().name,
                                   point->name));
            // The names are all read before anything moves, so one bad name leaves the whole
            // layout as it was.
            return;
        }
        numbered.emplace_back(*number, point);
    }
    // Objects with equal numbers keep the order in which they were gathered, parents before their
    // children.
    std::ranges::stable_sort(numbered, {}, &decltype(numbered)::value_type::first);

    const size_t n = numbered.size();
    // Below three there is nothing between the ends; the unsigned n - 2 would be zero for two and
    // wrap around for fewer.
    if (n < 3)
        return;
    const Vec3 first = numbered.front().second->Position();
    const Vec3 last = numbered.back().second->Position();
    const Vec3 bend = pivot->Position();
    // The divisor is n - 2, so the last but one lands on the last: the layout that scenes were built with.
    for (size_t i = 1; i <= n - 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 2);
        // At t = 0.5 the point is a quarter first, half bend and a quarter last, so the curve
        // leans towards the pivot without reaching it.
        const Vec3 point = engine::Lerp(engine::Lerp(first, bend, t), engine::Lerp(bend, last, t), t);
        numbered[i].second->SetPosition(point);
    }
}
