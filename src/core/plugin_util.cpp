/*
 * Carries out the shared helpers for scene objects, directions, display texts, timed steps and
 * byte streams. Nothing is kept between calls; a step sequence carries its progress inside the
 * function object it returns. TimeEnumerator is the clock of those sequences: OverTime wraps it,
 * and FloatTo, MoveTo and RepeatEnumerator supply what each ratio turns into. Unreadable numbers
 * and streams that end early throw DataError, whereas a failed Assert lets the caller carry on.
 */
#include "core/plugin_util.h"

#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/ui/localization.h"

#include <istream>
#include <numeric>
#include <ostream>

using engine::Localize;
using engine::Normalized;

namespace PluginUtil {
namespace {

// The sign is part of the pattern, so the caller passes the size of the change. The last tag puts
// the colour back to white for whatever text follows.
constexpr std::string_view kGainPattern = "{0} [99FF99]+ {1}[FFFFFF]";
constexpr std::string_view kLossPattern = "{0} [FF9999]- {1}[FFFFFF]";

template <class Number>
std::string WithAddition(std::string_view pattern, Number baseValue, Number addition)
{
    // An addition of 0 drops the pattern altogether and leaves the plain base value.
    return addition == 0 ? FormatValue(baseValue) : Format(pattern, baseValue, addition);
}

/// The steps of a time ratio, each turned into something else.
template <class Convert>
auto OverTime(float time, Convert convert) -> Steps<decltype(convert(0.0f))>
{
    // The lambda is mutable because both the clock and the conversion may change from step to
    // step. Copying the sequence copies its progress, and the copies then run on separately.
    return [ratios = TimeEnumerator(time), convert]() mutable {
        const std::optional<float> ratio = ratios();
        return ratio ? std::optional{convert(*ratio)} : std::nullopt;
    };
}

} // namespace

void InitLocalTransform(const Ref<SceneObject>& object)
{
    object->ResetLocalTransform();
}

void InitPosRotLocalTransform(const Ref<SceneObject>& object)
{
    object->SetLocalPosition({});
    object->SetLocalRotation({});
}

void AttachObject(const Ref<SceneObject>& child, const Ref<SceneObject>& parent)
{
    child->SetParent(parent);
    // Has to follow the re-parenting, since the reset is relative to the new parent.
    InitLocalTransform(child);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent)
{
    const Ref<SceneObject> copy = engine::Instantiate(original, parent);
    InitLocalTransform(copy);
    return copy;
}

void SetLayerRecursive(const Ref<SceneObject>& object, engine::Layer layer)
{
    object->SetLayerOfAll(layer);
}

Ref<SceneObject> FindRecursive(const Ref<SceneObject>& root, std::string_view name)
{
    return root->FindDescendant(name);
}

engine::LayerMask GetLayerMask(std::string_view layer1, std::string_view layer2, std::string_view layer3,
                               std::string_view layer4)
{
    engine::LayerMask mask;
    for (const std::string_view name : {layer1, layer2, layer3, layer4}) {
        if (!name.empty())
            mask = mask.With(name);
    }
    return mask;
}

Ref<SceneObject> AddEffect(const Ref<SceneObject>& effect, const Ref<SceneObject>& parent, int renderQueue)
{
    const Ref<SceneObject> copy = PluginUtil::Instantiate(effect, parent);
    SetLayerRecursive(copy, parent->layer);
    SetRenderQueue(copy, renderQueue);
    return copy;
}

Ref<SceneObject> AddEffect(const Ref<SceneObject>& effect, Vec3 position, int renderQueue, engine::Layer layer)
{
    // Made without a parent and without a transform reset; only the position is set here.
    const Ref<SceneObject> copy = engine::Instantiate(effect);
    copy->SetPosition(position);
    SetLayerRecursive(copy, layer);
    SetRenderQueue(copy, renderQueue);
    return copy;
}

void SetRenderQueue(const Ref<SceneObject>& object, int renderQueue)
{
    for (const auto& renderer : object->GetComponentsInChildren<engine::Renderer>())
        renderer->renderQueue = renderQueue;
}

float AngleDir(Vec3 fwd, Vec3 targetDir, Vec3 up)
{
    // For a unit `up` square to both directions this is the sine of the turn. Facing +z with +y
    // up, a target at +x gives 1.
    return glm::dot(glm::cross(Normalized(fwd), Normalized(targetDir)), up);
}

float AngleDir2(Vec3 fwd, Vec3 targetDir, Vec3 up)
{
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float cosine = std::clamp(glm::dot(Normalized(fwd), Normalized(targetDir)), -1.0f, 1.0f);
    const float degrees = glm::degrees(std::acos(cosine));
    // A sign of 0 counts as positive, so a target straight behind gives 180.
    return AngleDir(fwd, targetDir, up) < 0 ? -degrees : degrees;
}

float SignedAngle(Vec3 a, Vec3 b)
{
    // Only y and z matter: from +y to +z is a quarter turn, about 1.57.
    return std::atan2(b.z, b.y) - std::atan2(a.z, a.y);
}

Quat vectorRotationQ(Vec3 from, Vec3 target)
{
    // The right-hand factor acts first: it undoes the facing `from`, then the other applies
    // `target`.
    return engine::LookRotation(target) * glm::inverse(engine::LookRotation(from));
}

std::string ColorToHexString(Color color)
{
    return engine::ToUpper(color.ToHex());
}

std::string MakeStatText(int baseValue, int totalValue)
{
    // Taken in 64 bits, since the difference of two ints may not fit in one. A base of 100 and a
    // total of 80 give -20, shown as a loss of 20.
    const int64_t difference = int64_t{totalValue} - baseValue;
    return WithAddition<int64_t>(difference > 0 ? kGainPattern : kLossPattern, baseValue, std::abs(difference));
}

std::string MakeAdditiveValueText(int baseValue, int additiveValue)
{
    return WithAddition(kGainPattern, baseValue, additiveValue);
}

std::string MakeAdditiveValueText(float baseValue, float additiveValue)
{
    return WithAddition(kGainPattern, baseValue, additiveValue);
}

std::string MakeBracketValueText(float baseValue, float additiveValue)
{
    return WithAddition("{0} ([99FF99] {1} [FFFFFF])", baseValue, additiveValue);
}

std::string TimeToString(TimeSpan span, int depth)
{
    const std::pair<int, const char*> units[] = {{span.Days(), "CODE_DAY"},
                                                 {span.Hours(), "CODE_HOUR"},
                                                 {span.Minutes(), "CODE_MIN"},
                                                 {span.Seconds(), "CODE_SEC"}};
    std::vector<std::string> shown;
    for (const auto& [count, key] : units) {
        // Units at zero are skipped without using up `depth`: 1 day, 0 hours, 5 minutes and 30
        // seconds at depth 2 shows the day and the minutes. A span under one second gives an empty
        // text.
        if (count < 1)
            continue;
        shown.push_back(Format("{0}{1}", count, Localize(key)));
        if (std::ssize(shown) >= depth)
            break;
    }
    return engine::Join(shown, " ");
}

bool IsHighGood(std::string_view func)
{
    // These are the stats where less is better; a name that is not listed counts as better when
    // higher.
    return func != "StandTime" && func != "SitTime" && func != "Recoil" && func != "ReloadTime";
}

std::string GetDescFromFuncStr(std::string_view funcString)
{
    std::string description;
    std::string key;
    // With the brackets turned into spaces, "Recoil(10%)" arrives as "Recoil" and then "10%". A
    // piece that is not a number becomes the key for the numbers after it, so the name has to come
    // before its value.
    for (const std::string& piece :
         engine::Split(engine::Replace(engine::Replace(funcString, "(", " "), ")", " "), ' ')) {
        const size_t percent = piece.find('%');
        const std::optional<float> value = engine::ParseNumber<float>(piece.substr(0, percent));
        if (!value) {
            key = piece.substr(0, percent);
            continue;
        }
        description += Format("{0}{1} {2}{3}{4}[-]\n", *value > 0 && IsHighGood(key) ? "[00ff00]" : "[ff0000]",
                              Localize(key), *value > 0 ? "+" : "", *value, percent != std::string::npos ? "%" : "");
    }
    return description;
}

int GetIntFromString(std::string_view text)
{
    constexpr std::string_view kDigits = "0123456789";
    // Without the min, a text with no digit would make substr throw out_of_range; this way `rest`
    // is empty and the DataError below is reached. "Stage12-3" gives 12, and a minus sign before
    // the digits is not read.
    const std::string_view rest = text.substr(std::min(text.find_first_of(kDigits), text.size()));
    if (const std::optional<int> number = engine::ParseNumber<int>(rest.substr(0, rest.find_first_not_of(kDigits))))
        return *number;
    throw engine::DataError{Format("\"{0}\" holds no number", text)};
}

Steps<float> TimeEnumerator(float time)
{
    // A time of 0 or less makes the gap 1, so the sequence still takes one step, straight to the
    // end.
    const float gap = time > 0 ? Time::FixedDelta() / time : 1;
    return [gap, ratio = 0.0f]() mutable -> std::optional<float> {
        // Tested before advancing, so the step that reaches 1 is still handed out and the next one
        // ends the sequence. A gap of 0.4 yields 0.4, 0.8 and 1.
        if (ratio >= 1)
            return std::nullopt;
        return ratio = engine::Clamp01(ratio + gap);
    };
}

Steps<float> FloatTo(float src, float to, float time)
{
    return OverTime(time, [src, to](float ratio) { return glm::mix(src, to, ratio); });
}

Steps<Vec3> MoveTo(Ref<SceneObject> object, Vec3 to, float time)
{
    return OverTime(time, [object, to, start = std::optional<Vec3>{}](float ratio) mutable {
        // The start is read at the first step, not when the sequence is made, so the object may
        // still be moved in between. Later steps blend from that fixed point and override other
        // movement.
        start = start.value_or(object->Position());
        const Vec3 position = glm::mix(*start, to, ratio);
        object->SetPosition(position);
        return position;
    });
}

Steps<float> RepeatEnumerator(float cycle, float time, RepeatType type)
{
    return OverTime(time, [cycle, type](float ratio) {
        // PingPong needs 2 for a full rise and fall, hence the doubling: with a cycle of 1 it
        // peaks at ratio 0.5 and is back at 0 at the end.
        return type == RepeatType::Pingpong ? PingPong(ratio * cycle * 2) : engine::Repeat(ratio * cycle * 2, 1);
    });
}

float PingPong(float t)
{
    // A triangle wave: 0.5 and 1.5 both give 0.5, and 1 gives 1.
    return 1 - std::abs(engine::Repeat(t, 2) - 1);
}

void ReadBytes(std::span<char> bytes, std::istream& stream)
{
    // A read that gets fewer bytes than asked sets the stream's fail state, which is what this
    // tests.
    if (!stream.read(bytes.data(), std::ssize(bytes)))
        throw engine::DataError{"The stream ends in the middle of a value"};
}

std::ostream& WriteBytes(std::span<const char> bytes, std::ostream& stream)
{
    // A failed write is not turned into a DataError here; the caller can check the returned
    // stream.
    return stream.write(bytes.data(), std::ssize(bytes));
}

void Assert(bool condition, std::string_view message)
{
    if (condition)
        return;
    Debug::LogWarning(Format("On hit ASSERT : {0}", message));
    Debug::Break();
}

int GetGCD(int num1, int num2)
{
    return std::gcd(num1, num2);
}

int GetLCM(int num1, int num2)
{
    const int divisor = GetGCD(num1, num2);
    // The divisor is 0 only when both numbers are, and the result is then 0 instead of a division
    // by zero.
    return divisor == 0 ? 0 : static_cast<int32_t>(int64_t{num1} * num2) / divisor;
}

} // namespace PluginUtil

Ref<SceneObject> TransformEx::DestroyChild(const Ref<SceneObject>& parent)
{
    for (const Ref<SceneObject>& child : parent->Children())
        child->Destroy();
    return parent;
}
