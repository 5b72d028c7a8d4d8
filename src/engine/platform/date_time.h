#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A signed length of time, counted in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) {
        TimeSpan span;
        span._ticks = ticks;
        return span;
    }

    // These round to the nearest millisecond and stop at the distance between the first and the last date.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }
    TimeSpan RoundedToMilliseconds() const { return FromMilliseconds(TotalMilliseconds()); }

    // The parts as a clock shows them; all are negative in a negative span.
    constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

    // The whole length in one unit.
    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

    /// The stored form, "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;
    /// "hh:mm:ss", without sign, days or fraction.
    std::string ToClockString() const;
    /// Reads the stored form.
    static std::optional<TimeSpan> Parse(std::string_view text);

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return FromTicks(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return FromTicks(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return FromTicks(_ticks - other._ticks); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    std::int64_t _ticks = 0;
};

/// A calendar date and time of day in the years 1 to 9999, without a time zone. Sums stop at either end.
class DateTime {
public:
    /// The first date: 1 January of the year 1, at midnight.
    constexpr DateTime() = default;
    /// Throws std::out_of_range for a date that the calendar lacks.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return DateTime(kDayCount * TimeSpan::kTicksPerDay - 1); }

    int Year() const;
    int Month() const;
    int Day() const;
    constexpr int Hour() const { return TimeOfDay().Hours(); }
    constexpr int Minute() const { return TimeOfDay().Minutes(); }
    constexpr int Second() const { return TimeOfDay().Seconds(); }
    constexpr int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// Midnight at the start of this day.
    constexpr DateTime Date() const { return DateTime(_ticks - TimeOfDay().Ticks()); }
    constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerDay); }

    /// Fills in yyyy, yy, MM, dd, HH, mm and ss, and copies every other character. The default is the stored form.
    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;
    /// The date and time as the user's locale writes them.
    std::string ToLocalString() const;
    /// Reads the stored form, ISO 8601 or an HTTP date. A text that names its time zone gives the device's local time.
    static std::optional<DateTime> Parse(std::string_view text);
    /// Reads a date and time as the user's locale writes them.
    static std::optional<DateTime> ParseLocal(std::string_view text);
    /// Reads exactly the given pattern of yyyy, MM, dd, HH, mm and ss.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    /// The device's local time at a moment given as the time since 1970 in UTC.
    static DateTime FromUnixTime(TimeSpan sinceEpoch);

    constexpr auto operator<=>(const DateTime&) const = default;
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }

private:
    static constexpr std::int64_t kDayCount = 3'652'059;

    constexpr explicit DateTime(std::int64_t ticks) : _ticks(ticks) {}

    std::int64_t _ticks = 0;
};

}  // namespace engine
