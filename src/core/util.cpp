/*
 * Keeps the server's clock as a gap to the device's and offers small helpers for comparing,
 * easing, colours and sound levels. SetServerTime stores the gap in CEO, and the clock functions
 * that use it read it from there, so it has to run before their answers mean anything. The other
 * helpers hold no state.
 */
#include "core/util.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "engine/base/text.h"
#include "engine/ui/easing.h"
#include "engine/ui/label.h"

namespace Util {
namespace {

constexpr float kSilenceDecibels = -144;

DateTime ParseTime(std::string_view text)
{
    if (const std::optional<DateTime> time = DateTime::Parse(text))
        return *time;
    throw engine::DataError{Format("\"{0}\" is not a date and time", text)};
}

// Positive when the device is ahead. With the device at 12:05 and the server at 12:00 it is five
// minutes: taken off the device's time it gives the server's, added to a server time it gives the
// device's.
TimeSpan Gap()
{
    return CEO::Instance()->serverToLocalTimeGap;
}

int HexByte(std::string_view digits, size_t index)
{
    // substr throws std::out_of_range for a start beyond the end, so the start is clamped; text
    // that is too short then fails the size test below and becomes a DataError.
    const std::string_view pair = digits.substr(std::min(2 * index, digits.size()), 2);
    uint8_t value = 0;
    // Parsing must reach the end of the pair: "1G" stops after the 1 and is refused.
    if (pair.size() != 2 || std::from_chars(pair.begin(), pair.end(), value, 16).ptr != pair.end())
        throw engine::DataError{Format("\"{0}\" is not a colour", digits)};
    return value;
}

} // namespace

void SetServerTime(std::string_view time)
{
    const Ref<CEO> ceo = CEO::Instance();
    ceo->serverTime = ParseTime(time);
    ceo->serverToLocalTimeGap = DateTime::Now() - ceo->serverTime;
}

DateTime GetServerTime()
{
    return DateTime::Now() - Gap();
}

double GetTimeStamp()
{
    return (CEO::Instance()->serverTime - DateTime::UnixEpoch()).TotalSeconds();
}

TimeSpan GetTimeDiffFromServer(DateTime time)
{
    return time - GetServerTime();
}

bool CheckTimePass(DateTime time)
{
    return time <= GetServerTime();
}

DateTime ConvertToLocalTime(DateTime time)
{
    return time + Gap();
}

DateTime ConvertToLocalTime(std::string_view time)
{
    return ConvertToLocalTime(ParseTime(time));
}

DateTime GetLocalTime()
{
    return DateTime::UtcNow() + Gap();
}

bool CheckInequality(float left, ZANTO::Inequality inequality, float right)
{
    using enum ZANTO::Inequality;
    switch (inequality) {
    case equals: return left == right;
    // Equality is exact, with no tolerance for rounding.
    case notEquals: return left != right;
    case greaterThan: return left > right;
    case lessThan: return left < right;
    case greaterThanEqual: return left >= right;
    case lessThanEqual: return left <= right;
    // NONE and MAX_COUNT are conditions that do not hold for any pair of values.
    default: return false;
    }
}

float EasingFunction::operator()(float start, float end, float t) const
{
    return curve == TweenType::linear ? engine::Lerp(start, end, t) : engine::Eased(curve, start, end, t);
}

EasingFunction GetEasingFunction(TweenType type)
{
    if (type == TweenType::easeInOutBack)
        return {TweenType::easeInOutElastic};
    return {engine::HasCurve(type) ? type : TweenType::linear};
}

Color HexToRGB(std::string_view hex)
{
    const std::string digits = engine::Replace(engine::Replace(hex, "0x", ""), "#", "");
    // "#FF800080" leaves eight digits and an alpha of 128; "#FF8000" leaves six and is opaque.
    const bool hasAlpha = digits.size() == 8;
    return Color::FromBytes(HexByte(digits, 0), HexByte(digits, 1), HexByte(digits, 2),
                            hasAlpha ? HexByte(digits, 3) : 255);
}

float LinearToDecibel(float linear)
{
    // The logarithm of 0 is minus infinity, so silence gets a finite floor instead. A level of 1
    // gives 0 dB, and 0.1 gives -20.
    return linear == 0 ? kSilenceDecibels : 20 * std::log10(linear);
}

float DecibelToLinear(float dB)
{
    // The floor of -144 dB comes back as a tiny positive number, not as 0.
    return std::pow(10.0f, dB / 20);
}

void ShowErrorForDesigner(std::string_view error)
{
    Debug::LogError(error);
}

Routine BounceLabel(float time, float countBounce, Ref<engine::Label> label, Vec3 scale, double startValue,
                    double addValue)
{
    // No more bounces than units added: counting up by 2 with `countBounce` 5 bounces twice.
    const float bounces = std::min(countBounce, static_cast<float>(addValue));
    const PluginUtil::Steps<float> steps = PluginUtil::TimeEnumerator(time);
    while (const std::optional<float> ratio = steps()) {
        label->SetText(Format("{0:N0}", startValue + addValue * *ratio));
        // Two units of the ping-pong make one bounce, the first shrinking the label and the second
        // restoring it.
        label->GetObject().SetLocalScale(Vec3{1} - scale * PluginUtil::PingPong(*ratio * bounces * 2));
        co_await engine::NextFrame();
    }
}

} // namespace Util
