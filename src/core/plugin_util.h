#pragma once

#include "core/prelude.h"
#include "engine/base/random.h"

#include <array>
#include <bit>
#include <functional>
#include <iosfwd>
#include <span>

/// Small helpers used all over the client.
namespace PluginUtil {

// Scene objects.

void InitLocalTransform(const Ref<SceneObject>& object);
/// Keeps the scale.
void InitPosRotLocalTransform(const Ref<SceneObject>& object);
/// Re-parents the child and resets its local transform.
void AttachObject(const Ref<SceneObject>& child, const Ref<SceneObject>& parent);

/// Copies a template under the parent, with its local transform reset.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent);
template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<SceneObject>& parent)
{
    const Ref<T> copy = engine::Instantiate(original, parent);
    InitLocalTransform(copy->GetObject());
    return copy;
}

void SetLayerRecursive(const Ref<SceneObject>& object, engine::Layer layer);
/// Depth first, and never the root itself.
Ref<SceneObject> FindRecursive(const Ref<SceneObject>& root, std::string_view name);
/// Empty names are skipped.
engine::LayerMask GetLayerMask(std::string_view layer1, std::string_view layer2 = {}, std::string_view layer3 = {},
                               std::string_view layer4 = {});

/// Copies an effect under the parent, on the parent's layer and at that place in the drawing order.
Ref<SceneObject> AddEffect(const Ref<SceneObject>& effect, const Ref<SceneObject>& parent, int renderQueue);
Ref<SceneObject> AddEffect(const Ref<SceneObject>& effect, Vec3 position, int renderQueue, engine::Layer layer);
void SetRenderQueue(const Ref<SceneObject>& object, int renderQueue);

// Directions.

/// Positive when the target is to the right of `fwd` as seen from `up`, negative to the left, 0 ahead and behind.
float AngleDir(Vec3 fwd, Vec3 targetDir, Vec3 up);
/// The angle to the target in degrees, with that sign.
float AngleDir2(Vec3 fwd, Vec3 targetDir, Vec3 up);
/// The turn about the x axis, in radians.
float SignedAngle(Vec3 a, Vec3 b);
/// The rotation that turns the facing `from` into the facing `target`.
Quat vectorRotationQ(Vec3 from, Vec3 target);

// Texts and colours.

constexpr Color GetGoldColor()
{
    return {1, 0.86f, 0.49f, 1};
}
constexpr Color GetCashColor()
{
    return {1, 0.5f, 1, 1};
}
constexpr Color GetErrorColor()
{
    return {1, 0.4f, 0.4f, 1};
}
std::string ColorToHexString(Color color);

/// The base, and the difference to the total in green or red.
std::string MakeStatText(int baseValue, int totalValue);
std::string MakeAdditiveValueText(int baseValue, int additiveValue);
std::string MakeAdditiveValueText(float baseValue, float additiveValue);
std::string MakeBracketValueText(float baseValue, float additiveValue);
/// Up to `depth` of the units that are not zero, as in "1d 5m".
std::string TimeToString(TimeSpan span, int depth);
/// Whether more of that stat is better.
bool IsHighGood(std::string_view func);
/// A coloured line for each change in a list such as "Recoil(10%) Damage(5)".
std::string GetDescFromFuncStr(std::string_view funcString);
/// The first run of digits. Throws DataError when there is none.
int GetIntFromString(std::string_view text);

// Step sequences. Their owner takes one step a frame, and each moves on by the fixed step, not by the frame's time:
//
//     for (auto steps = PluginUtil::FloatTo(0, 1, 0.5f); const auto alpha = steps(); co_await NextFrame()) ...

template <class T>
using Steps = std::function<std::optional<T>()>;
ENGINE_ENUM(RepeatType, Pingpong, Repeat);

/// Rises from just above 0 to exactly 1.
Steps<float> TimeEnumerator(float time);
Steps<float> FloatTo(float src, float to, float time);
/// Each step puts the object further on from where it stood at the first.
Steps<Vec3> MoveTo(Ref<SceneObject> object, Vec3 to, float time);
Steps<float> RepeatEnumerator(float cycle, float time, RepeatType type);
/// Goes from 0 to 1 and back for every 2 of `t`.
float PingPong(float t);

/// Draws from the map's values without end. A step throws when there are none.
template <class Map>
Steps<typename Map::mapped_type> RandomValues(const Map& dictionary)
{
    std::vector<typename Map::mapped_type> values;
    for (const auto& [key, value] : dictionary)
        values.push_back(value);
    return [values] { return values.at(engine::Random::Range(0, static_cast<int>(values.size()))); };
}

// Numbers on byte streams, least significant byte first.

/// Throws DataError when the stream ends too soon.
void ReadBytes(std::span<char> bytes, std::istream& stream);
std::ostream& WriteBytes(std::span<const char> bytes, std::ostream& stream);

template <class T>
    requires(std::is_arithmetic_v<T> && std::endian::native == std::endian::little)
T GetValue(T& value, std::istream& stream)
{
    std::array<char, sizeof(T)> bytes{};
    ReadBytes(bytes, stream);
    return value = std::bit_cast<T>(bytes);
}

template <class T>
    requires(std::is_arithmetic_v<T> && std::endian::native == std::endian::little)
std::ostream& WriteValue(T value, std::ostream& stream)
{
    return WriteBytes(std::bit_cast<std::array<char, sizeof(T)>>(value), stream);
}

/// Warns, and halts in a debugger, unless the condition holds.
void Assert(bool condition, std::string_view message);
int GetGCD(int num1, int num2);
/// The product of the two wraps around at 32 bits.
int GetLCM(int num1, int num2);

} // namespace PluginUtil

namespace TransformEx {
/// Destroys every child, at the end of the frame.
Ref<SceneObject> DestroyChild(const Ref<SceneObject>& parent);
} // namespace TransformEx
