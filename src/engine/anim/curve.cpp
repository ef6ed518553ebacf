/*
 * Parses keyframed curves from text, samples them at a time and cuts stretches out of them.
 * Parsing lets keys through only in strictly rising, finite times, and sampling leans on that for
 * its binary search and for dividing by the gap between neighbours. Whatever was written is held
 * as four floats, so one interpolation serves flags, numbers, vectors and colours.
 */
#include "engine/anim/curve.h"

#include "engine/base/text.h"

namespace engine {
namespace {

std::optional<Vec4> ParseValue(std::string_view text)
{
    if (const std::optional<bool> flag = ParseBool(text))
        return Vec4{*flag ? 1.0f : 0.0f};
    if (Vec4 four; ParseText(text, four))
        return four;
    // A pair is filled up with ones: (2, 3) becomes (2, 3, 1, 1), which leaves the depth alone
    // when it is written as a scale.
    if (Vec2 two; ParseText(text, two))
        return Vec4{two, 1, 1};
    if (Color color; ParseText(text, color)) // This reads three numbers too.
        return Vec4{color.r, color.g, color.b, color.a};
    return std::nullopt;
}

/// Level at the ends and wherever the curve turns back; elsewhere the harmonic mean of the two sides.
Vec4 Slope(const std::vector<Curve::Key>& keys, size_t index)
{
    if (index == 0 || index + 1 == keys.size())
        return {};
    const auto rise = [&keys](size_t from) {
        return (keys[from + 1].value - keys[from].value) / (keys[from + 1].time - keys[from].time);
    };
    const Vec4 before = rise(index - 1);
    const Vec4 after = rise(index);
    Vec4 slope;
    for (int i = 0; i < 4; ++i) {
        // With the same sign on both sides the sum cannot be 0. Rises of 1 and 3 per second give 2
        // * 1 * 3 / 4 = 1.5, nearer the gentler side, which is what prevents overshooting.
        if (before[i] * after[i] > 0)
            slope[i] = 2 * before[i] * after[i] / (before[i] + after[i]);
    }
    return slope;
}

} // namespace

Curve Curve::Cut(float start, float end) const
{
    Curve cut{.shape = shape};
    if (keys.empty())
        return cut;
    cut.keys.push_back({0, Sample(start)});
    for (const Key& key : keys) {
        // Strictly inside, since the sampled ends already stand at the borders. Keys at 0, 1 and 2
        // cut from 0.5 to 1.5 come out at 0, 0.5 and 1.
        if (key.time > start && key.time < end)
            cut.keys.push_back({key.time - start, key.value});
    }
    if (end > start)
        cut.keys.push_back({end - start, Sample(end)});
    return cut;
}

Vec4 Curve::Sample(float time) const
{
    if (keys.empty())
        return {};
    // The first key later than `time`, so at the exact time of a key that key is `from`, and a
    // stepped curve already shows its new value.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;
    const Key& from = *(next - 1);
    if (next == keys.end() || shape == Shape::Step)
        return from.value;

    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    if (shape == Shape::Linear)
        return Lerp(from.value, next->value, t);

    const size_t index = next - keys.begin();
    // A cubic Hermite: the eased blend is level at both keys, and the bulge adds their slopes. It
    // vanishes at t = 0 and t = 1, so the keys are met exactly.
    const Vec4 bulge = Slope(keys, index - 1) * (1 - t) - Slope(keys, index) * t;
    return Lerp(from.value, next->value, t * t * (3 - 2 * t)) + bulge * (span * t * (1 - t));
}

bool ParseText(std::string_view text, Curve& curve)
{
    Curve parsed;
    text = Trim(text);
    for (const auto& [word, shape] : {std::pair{"linear ", Curve::Shape::Linear}, {"step ", Curve::Shape::Step}}) {
        if (text.starts_with(word)) {
            parsed.shape = shape;
            text.remove_prefix(std::strlen(word));
        }
    }
    for (const std::string& key : Split(text, ';')) {
        const std::vector<std::string> parts = Split(key, ':');
        if (parts.empty() || parts.size() > 2)
            return false;
        // A key without a time stands at 0, so it is refused after any key at 0 or later.
        const std::optional<float> time = parts.size() == 2 ? ParseNumber<float>(parts[0]) : 0.0f;
        const std::optional<Vec4> value = ParseValue(Trim(parts.back()));
        if (!time || !value || !std::isfinite(*time) || (!parsed.keys.empty() && *time <= parsed.Length()))
            return false;
        parsed.keys.push_back({*time, *value});
    }
    // Assigned only once every key has passed, so a failure leaves the caller's curve as it was.
    curve = std::move(parsed);
    return true;
}

} // namespace engine
