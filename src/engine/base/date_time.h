#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A length of time in ticks of 100 ns.
struct TimeSpan {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    int64_t ticks = 0;

    static TimeSpan FromMilliseconds(double milliseconds) { return FromSeconds(milliseconds / 1000); }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }

    // The parts as a clock would show them, each with the sign of the whole.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    TimeSpan operator-() const { return {-ticks}; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;
};

/// A date and a time of day in no particular zone, in ticks since 0001-01-01. Arithmetic stops at Min and Max.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Min() { return {}; }
    static DateTime Max();
    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    static DateTime FromTicks(int64_t ticks);

    /// The device's clock, which is virtual when the game runs without a window.
    static DateTime Now();
    static DateTime UtcNow();

    /// Year, month and day (or month/day/year), then optionally a time of day with a fraction or AM/PM.
    /// A trailing "Z" is accepted and converts nothing.
    static std::optional<DateTime> Parse(std::string_view text);

    int64_t Ticks() const { return _ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    /// 1 for the first of January.
    int DayOfYear() const;
    /// 0 for Sunday.
    int DayOfWeek() const;
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return {_ticks % TimeSpan::kTicksPerDay}; }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// The pattern's letters are y, M, d, H, h, m, s, f and tt; anything else stands for itself.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return {_ticks - other._ticks}; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t _ticks = 0;
};

bool ParseText(std::string_view text, DateTime& value);
/// Has a fraction of a second only where there is one.
std::string ToText(DateTime value);

/// Where DateTime::Now comes from: the machine, until it is made virtual.
struct Clock {
    /// From now on the clock stands at `utc` and moves only with Advance.
    static void UseVirtual(DateTime utc, TimeSpan localOffset = {});
    static bool IsVirtual();
    /// Does nothing to the machine's clock.
    static void Advance(TimeSpan span);
    /// Local time minus UTC.
    static TimeSpan LocalOffset();
    /// The machine's own time, virtual clock or not. Safe on any thread.
    static DateTime SystemUtcNow();
};

} // namespace engine
