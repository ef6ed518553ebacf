/*
 * Turns ticks into calendar dates and back, reads and writes them as text, and supplies the
 * current time. A DateTime is built by the calendar constructor, which throws, or through
 * FromTicks, which clamps, so its ticks stay from zero to kMaxTicks and the calendar getters can
 * rely on that. Parse splits a text into runs of digits, puts them in order and checks them with
 * the same Exists as the constructor. Now and UtcNow read one shared virtual clock once UseVirtual
 * has set it, and the machine's clock before that.
 */
#include "engine/base/date_time.h"

#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kFirstDay = chrono::year{1} / 1 / 1;
// The last tick of the year 9999, one short of the first day of 10000.
constexpr int64_t kMaxTicks =
    (chrono::sys_days{chrono::year{10000} / 1 / 1} - kFirstDay).count() * TimeSpan::kTicksPerDay - 1;
constexpr int kFractionDigits = 7;

struct VirtualClock {
    DateTime utc;
    TimeSpan localOffset;
};
Global<std::optional<VirtualClock>> virtualClock;

chrono::sys_days DayOf(DateTime time)
{
    return kFirstDay + chrono::days{time.Ticks() / TimeSpan::kTicksPerDay};
}

bool Exists(int year, int month, int day, int hour, int minute, int second)
{
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The ranges come first, since chrono's month and day hold only small unsigned values; ok() is
    // then left to refuse dates such as 30 February.
    return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, 31) &&
           (chrono::year{year} / month / day).ok() && within(hour, 0, 23) && within(minute, 0, 59) &&
           within(second, 0, 59);
}

/// The runs of digits in a date-time text; nothing when anything but separators stands between them.
std::optional<std::vector<std::string>> DigitRuns(std::string_view text)
{
    std::string spaced{text};
    for (char& c : spaced) {
        if (Contains("-/:.T", {&c, 1}))
            c = ' ';
        else if (c != ' ' && (c < '0' || c > '9'))
            return std::nullopt;
    }
    return Words(spaced);
}

std::string FormatField(DateTime time, char letter, size_t count)
{
    const auto padded = [&](int64_t value) { return FormatValue(value, Format("D{0}", count)); };
    switch (letter) {
    case 'y': return padded(count <= 2 ? time.Year() % 100 : time.Year());
    case 'M': return padded(time.Month());
    case 'd': return padded(time.Day());
    case 'H': return padded(time.Hour());
    // Midnight and noon both show 12: hour 0 gives 11 % 12 + 1, and hour 13 gives 24 % 12 + 1,
    // which is 1.
    case 'h': return padded((time.Hour() + 11) % 12 + 1);
    case 'm': return padded(time.Minute());
    case 's': return padded(time.Second());
    // Cut rather than rounded: 500,000 ticks are padded to 0500000, of which "ff" shows 05.
    case 'f': return FormatValue(time.Ticks() % TimeSpan::kTicksPerSecond, "D7").substr(0, count);
    case 't': return time.Hour() < 12 ? "AM" : "PM";
    default: return std::string(count, letter);
    }
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    // Kept well inside 64 bits, so that adding two spans cannot overflow.
    return {std::clamp(RoundToInt<int64_t>(seconds * kTicksPerSecond), -kMaxTicks, kMaxTicks)};
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (!Exists(year, month, day, hour, minute, second))
        throw std::out_of_range(
            Format("No such time: {0}-{1}-{2} {3}:{4}:{5}", year, month, day, hour, minute, second));
    const int64_t days = (chrono::sys_days{chrono::year{year} / month / day} - kFirstDay).count();
    _ticks = (((days * 24 + hour) * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::Max()
{
    return FromTicks(kMaxTicks);
}

DateTime DateTime::FromTicks(int64_t ticks)
{
    DateTime time;
    time._ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks);
    return time;
}

DateTime DateTime::Now()
{
    return UtcNow() + Clock::LocalOffset();
}

DateTime DateTime::UtcNow()
{
    return Clock::IsVirtual() ? (*virtualClock)->utc : Clock::SystemUtcNow();
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    text = Trim(text);
    const bool afternoon = text.ends_with("PM");
    const bool twelveHours = afternoon || text.ends_with("AM");
    text.remove_suffix(twelveHours ? 2 : text.ends_with('Z') ? 1 : 0);

    std::optional<std::vector<std::string>> runs = DigitRuns(text);
    // Four runs would be an hour without its minute. Three are a date alone; five, six and seven
    // add the minute, the second and the fraction.
    if (!runs || runs->size() < 3 || runs->size() == 4 || runs->size() > 7)
        return std::nullopt;
    // Month/day/year has its year moved to the front: 3/14/2024 becomes 2024, 3, 14.
    if ((*runs)[0].size() <= 2 && (*runs)[2].size() == 4)
        std::rotate(runs->begin(), runs->begin() + 2, runs->begin() + 3);
    runs->resize(7, "0");
    // Padded on the right, so that the digits count as ticks: .5 becomes 5000000, half a second.
    // Digits past the seventh are dropped.
    runs->back().resize(kFractionDigits, '0');

    std::array<int, 7> numbers{};
    // A run that yields no int becomes -1, which Exists refuses.
    std::ranges::transform(*runs, numbers.begin(), [](const auto& run) { return ParseNumber<int>(run).value_or(-1); });
    auto [year, month, day, hour, minute, second, fraction] = numbers;
    // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (twelveHours && hour >= 1 && hour <= 12)
        hour = hour % 12 + (afternoon ? 12 : 0);
    if (!Exists(year, month, day, hour, minute, second))
        return std::nullopt;
    return DateTime{year, month, day, hour, minute, second} + TimeSpan{fraction};
}

int DateTime::Year() const
{
    return static_cast<int>(chrono::year_month_day{DayOf(*this)}.year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day{DayOf(*this)}.month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day{DayOf(*this)}.day()));
}

int DateTime::DayOfYear() const
{
    return (*this - DateTime{Year(), 1, 1}).Days() + 1;
}

int DateTime::DayOfWeek() const
{
    return static_cast<int>(chrono::weekday{DayOf(*this)}.c_encoding());
}

std::string DateTime::ToString(std::string_view pattern) const
{
    std::string text;
    while (!pattern.empty()) {
        // A run of one letter is one field and its length the width, so MM writes May as 05.
        const size_t count = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += FormatField(*this, pattern.front(), count);
        pattern.remove_prefix(count);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const
{
    // Clamping the span first keeps the sum within twice kMaxTicks, about 6.3e18, which fits in 64
    // bits; FromTicks then clamps the result.
    return FromTicks(_ticks + std::clamp(span.ticks, -kMaxTicks, kMaxTicks));
}

bool ParseText(std::string_view text, DateTime& value)
{
    const std::optional<DateTime> parsed = DateTime::Parse(text);
    // A failed parse leaves `value` as it was.
    value = parsed.value_or(value);
    return parsed.has_value();
}

std::string ToText(DateTime value)
{
    return value.Ticks() % TimeSpan::kTicksPerSecond == 0 ? value.ToString()
                                                          : value.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
}

void Clock::UseVirtual(DateTime utc, TimeSpan localOffset)
{
    virtualClock = VirtualClock{utc, localOffset};
}

bool Clock::IsVirtual()
{
    return virtualClock->has_value();
}

void Clock::Advance(TimeSpan span)
{
    if (IsVirtual())
        (*virtualClock)->utc += span;
}

TimeSpan Clock::LocalOffset()
{
    if (IsVirtual())
        return (*virtualClock)->localOffset;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes any daylight saving in force now.
    return {local.tm_gmtoff * TimeSpan::kTicksPerSecond};
}

DateTime Clock::SystemUtcNow()
{
    using Ticks = chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    const auto sinceEpoch = chrono::duration_cast<Ticks>(chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpoch() + TimeSpan{sinceEpoch.count()};
}

} // namespace engine
