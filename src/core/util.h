#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
enum class Ease : int32_t;
} // namespace engine

namespace ZANTO {
ENGINE_ENUM(Inequality, NONE, equals, notEquals, greaterThan, lessThan, greaterThanEqual, lessThanEqual, MAX_COUNT);
}

using TweenType = engine::Ease;

/// The server's clock, and helpers that lobby and battle share.
namespace Util {

/// Takes the server's own text, in no particular zone. Throws DataError, and changes nothing, when it is no time.
void SetServerTime(std::string_view time);
/// The device's clock, corrected by the gap to the server's.
DateTime GetServerTime();
/// Seconds since 1970 by CEO::serverTime, which follows the time scale.
double GetTimeStamp();
/// Positive while `time` lies ahead.
TimeSpan GetTimeDiffFromServer(DateTime time);
bool CheckTimePass(DateTime time);
/// A time of the server as the device's clock shows it.
DateTime ConvertToLocalTime(DateTime time);
DateTime ConvertToLocalTime(std::string_view time);
DateTime GetLocalTime();

bool CheckInequality(float left, ZANTO::Inequality inequality, float right);

/// Gives the value between `start` and `end` at the ratio `t`.
struct EasingFunction {
    TweenType curve;

    float operator()(float start, float end, float t) const;
};
/// easeInOutBack gives the elastic curve. A type without a curve is linear, and stops at its ends.
EasingFunction GetEasingFunction(TweenType type);

/// "RRGGBB" or "RRGGBBAA", with or without "#" or "0x". Throws DataError for anything else.
Color HexToRGB(std::string_view hex);
float LinearToDecibel(float linear);
float DecibelToLinear(float dB);

/// For a fault in the game's data rather than in its code.
void ShowErrorForDesigner(std::string_view error);

/// Counts a label up by `addValue`, shrinking it by `scale` and back up to `countBounce` times on the way.
Routine BounceLabel(float time, float countBounce, Ref<engine::Label> label, Vec3 scale, double startValue,
                    double addValue);

} // namespace Util
