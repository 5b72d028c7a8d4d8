/*
 * Converts between ticks, calendar parts and text. A DateTime counts ticks from the first day of
 * year 1, PartsOf splits it into calendar and clock, and Parts checks its ranges before it becomes
 * a date again. The parsers read straight through with a Scanner that remembers a failure, and
 * look at the outcome once at the end. Formats that depend on a locale go through DateLocale.
 * Unreadable text gives an empty optional, while the constructor throws for a date that does not
 * exist.
 */
#include "engine/platform/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kFirstDay{chrono::year{1} / 1 / 1};
constexpr int kLastYear = 9999;
constexpr int kFractionDigits = 7;
// Bounds the spans taken from a double or from text, so that their ticks do not overflow.
constexpr TimeSpan kLongestSpan = DateTime::MaxValue() - DateTime::MinValue();
// The system clock's days count from 1970, so the first day has a negative count. Negated, it is
// the span from year 1 to 1970, 719162 days.
constexpr TimeSpan kUnixEpoch = TimeSpan::FromTicks(-kFirstDay.time_since_epoch().count() * TimeSpan::kTicksPerDay);

/// A date as a calendar and a clock show it.
struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    chrono::year_month_day Calendar() const { return chrono::year{year} / month / day; }
    bool IsValid() const {
        const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
        // The ranges come first because chrono's month and day hold only small numbers and could
        // turn a large one into a valid one. The calendar then refuses days that a month lacks,
        // such as 30 February.
        return within(year, 1, kLastYear) && within(month, 1, 12) && within(day, 1, 31) && Calendar().ok() &&
               within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
    }
    std::optional<DateTime> ToDateTime() const {
        if (!IsValid()) return std::nullopt;
        return DateTime(year, month, day, hour, minute, second);
    }
};

Parts PartsOf(DateTime date) {
    // Days() drops the time of day, which the clock fields below supply.
    const chrono::year_month_day calendar{kFirstDay + chrono::days{(date - DateTime::MinValue()).Days()}};
    return {int{calendar.year()},
            static_cast<int>(unsigned{calendar.month()}),
            static_cast<int>(unsigned{calendar.day()}),
            date.Hour(),
            date.Minute(),
            date.Second()};
}

Parts PartsOf(const std::tm& time) {
    // A tm counts years from 1900 and months from 0.
    return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec};
}

struct PatternField {
    std::string_view symbol;
    // Points at the member to fill or show, so that one table serves both writing and reading.
    int Parts::*part;
};

// The first match wins, so "yyyy" must stand before "yy", or a four-digit year would be taken as
// two fields.
constexpr std::array kPatternFields{PatternField{"yyyy", &Parts::year}, PatternField{"yy", &Parts::year},
                                    PatternField{"MM", &Parts::month},  PatternField{"dd", &Parts::day},
                                    PatternField{"HH", &Parts::hour},   PatternField{"mm", &Parts::minute},
                                    PatternField{"ss", &Parts::second}};

const PatternField* FieldAtStartOf(std::string_view pattern) {
    for (const PatternField& field : kPatternFields) {
        if (pattern.starts_with(field.symbol)) return &field;
    }
    return nullptr;
}

/// Takes a text apart from the front. Once something expected is missing, it stays failed.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _rest(text) {}

    bool ReadEverything() const { return !_failed && _rest.empty(); }
    bool AtEnd() const { return _rest.empty(); }

    // Leaves text and state alone when the word is missing, which suits optional parts. Expect is
    // for those that must be there.
    bool Skip(std::string_view word) {
        if (!_rest.starts_with(word)) return false;
        _rest.remove_prefix(word.size());
        return true;
    }
    void Expect(std::string_view word) { _failed |= !Skip(word); }

    // Stops after the most digits allowed and leaves the rest: of "20245" with at most 4 it takes
    // 2024. Too few mark a failure but still return a value, so callers must check at the end.
    // They ask for 7 digits at most, which an int can hold.
    int Number(std::size_t fewestDigits, std::size_t mostDigits) {
        int value = 0;
        std::size_t digits = 0;
        for (; digits < mostDigits && AtDigit(); ++digits) value = value * 10 + TakeDigit();
        _failed |= digits < fewestDigits;
        return value;
    }

    /// The fraction of a second, if a point follows.
    TimeSpan Fraction() {
        if (!Skip(".")) return {};
        _failed |= !AtDigit();
        std::int64_t ticks = 0;
        // Each digit is worth a tenth of the one before, so ".25" adds two tenths and five
        // hundredths. Digits finer than a tick are read but add 0.
        for (std::int64_t unit = TimeSpan::kTicksPerSecond / 10; AtDigit(); unit /= 10) ticks += unit * TakeDigit();
        return TimeSpan::FromTicks(ticks);
    }

private:
    bool AtDigit() const { return !_rest.empty() && _rest.front() >= '0' && _rest.front() <= '9'; }
    int TakeDigit() {
        const int digit = _rest.front() - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _failed = false;
};

std::string_view WithoutBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // In a text of nothing but blanks the search finds no position, and the minimum turns that
    // into the whole length. Below, the same missing position plus 1 wraps to 0, so the result is
    // empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

/// Reads "yyyy-MM-dd" or "M/d/yyyy".
Parts ReadCalendarDate(Scanner& in) {
    Parts parts;
    const int first = in.Number(1, 4);
    // The separator after the first number tells whether it was a year or a month. Impossible
    // values pass here and are refused by Parts.
    if (in.Skip("-")) {
        parts.year = first;
        parts.month = in.Number(2, 2);
        in.Expect("-");
        parts.day = in.Number(2, 2);
    } else {
        parts.month = first;
        in.Expect("/");
        parts.day = in.Number(1, 2);
        in.Expect("/");
        parts.year = in.Number(4, 4);
    }
    return parts;
}

TimeSpan ReadTimeOfDay(Scanner& in, Parts& parts) {
    parts.hour = in.Number(1, 2);
    in.Expect(":");
    parts.minute = in.Number(2, 2);
    if (in.Skip(":")) parts.second = in.Number(2, 2);
    return in.Fraction();
}

/// How far ahead of UTC the text says it is, if it says.
std::optional<TimeSpan> ReadZone(Scanner& in) {
    in.Skip(" ");
    if (in.Skip("Z") || in.Skip("UTC") || in.Skip("GMT")) return TimeSpan::Zero();
    const bool behind = in.Skip("-");
    if (!behind && !in.Skip("+")) return std::nullopt;
    const int hours = in.Number(2, 2);
    in.Skip(":");
    // Reads "+05:30", "+0530" and "+05" alike, the last with 0 minutes because the text is at its
    // end.
    const TimeSpan offset(hours, in.AtEnd() ? 0 : in.Number(2, 2), 0);
    return behind ? -offset : offset;
}

// Takes the date back to a span since 1970, to which FromUnixTime adds the local offset.
DateTime UtcToLocal(DateTime utc) { return DateTime::FromUnixTime(utc - DateTime::MinValue() - kUnixEpoch); }

/// One locale's conventions for dates, kept apart from the process, which stays in the C locale.
class DateLocale {
public:
    /// An empty name stands for the user's locale; one that is not installed falls back to "C".
    explicit DateLocale(const char* name) : _locale(newlocale(LC_TIME_MASK, name, nullptr)) {
        if (!_locale) _locale = newlocale(LC_TIME_MASK, "C", nullptr);
    }
    // The locale handle must be freed exactly once, so there are no copies.
    DateLocale(const DateLocale&) = delete;
    DateLocale& operator=(const DateLocale&) = delete;
    ~DateLocale() { freelocale(_locale); }

    std::optional<DateTime> Read(std::string_view text, const char* format) const {
        // strptime_l needs a terminated string, which a view does not promise.
        const std::string terminated(WithoutBlanks(text));
        std::tm time{};
        const char* end = strptime_l(terminated.c_str(), format, &time, _locale);
        // The end is null for a mismatch and otherwise the first character left unread, so this
        // one test refuses both a wrong text and anything trailing.
        if (end != terminated.c_str() + terminated.size()) return std::nullopt;
        return PartsOf(time).ToDateTime();
    }

    std::string Write(DateTime date, const char* format) const {
        const Parts parts = PartsOf(date);
        std::tm time{};
        time.tm_year = parts.year - 1900;
        time.tm_mon = parts.month - 1;
        time.tm_mday = parts.day;
        time.tm_hour = parts.hour;
        time.tm_min = parts.minute;
        time.tm_sec = parts.second;
        timegm(&time);  // Fills in the weekday, which some locales show.
        std::array<char, 256> text{};
        // The returned length is 0 if the text does not fit, which gives an empty string.
        return {text.data(), strftime_l(text.data(), text.size(), format, &time, _locale)};
    }

private:
    locale_t _locale;
};

constexpr const char* kLocalFormat = "%x %X";
constexpr const char* kHttpFormat = "%a, %d %b %Y %H:%M:%S GMT";

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Clamping would let a NaN through, and rounding it has no defined value.
    if (std::isnan(milliseconds)) return {};
    const double limit = kLongestSpan.TotalMilliseconds();
    // Rounds to whole milliseconds, so 1.6 becomes 2. The clamp has to come before the rounding
    // and the multiplication, which could overflow.
    return FromTicks(std::llround(std::clamp(milliseconds, -limit, limit)) * kTicksPerMillisecond);
}

std::string TimeSpan::ToClockString() const {
    // The parts of a negative span are negative themselves. ToString adds the sign and the days.
    return fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
}

std::string TimeSpan::ToString() const {
    std::string text = _ticks < 0 ? "-" : "";
    if (Days() != 0) text += fmt::format("{}.", std::abs(Days()));
    text += ToClockString();
    // Left out when it is 0, and otherwise filled up with leading zeros: 50 ticks give ".0000050".
    if (const auto fraction = std::abs(_ticks % kTicksPerSecond)) {
        text += fmt::format(".{:0{}}", fraction, kFractionDigits);
    }
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    constexpr std::size_t kMostDayDigits = 7;
    Scanner in(WithoutBlanks(text));
    const bool negative = in.Skip("-");
    int days = 0;
    Parts clock;
    clock.hour = in.Number(1, kMostDayDigits);
    // The first number counts as hours until a point shows that it was days. For "3.04:05" the 3
    // moves to the days and the hour becomes 4.
    if (in.Skip(".")) days = std::exchange(clock.hour, in.Number(1, 2));
    in.Expect(":");
    clock.minute = in.Number(1, 2);
    if (in.Skip(":")) clock.second = in.Number(1, 2);
    const TimeSpan fraction = in.Fraction();
    // The date in the clock parts keeps its valid defaults, so only hour, minute and second are
    // really tested, and "25:00" is refused. The limit on days keeps the multiplication below in
    // range.
    if (!in.ReadEverything() || !clock.IsValid() || days > kLongestSpan.Days()) return std::nullopt;

    const TimeSpan span = FromTicks(days * kTicksPerDay) + TimeSpan(clock.hour, clock.minute, clock.second) + fraction;
    return negative ? -span : span;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const Parts parts{year, month, day, hour, minute, second};
    if (!parts.IsValid()) {
        throw std::out_of_range(fmt::format("No such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    // Parts must be checked before this, as the conversion to days relies on a date that exists.
    const auto days = chrono::sys_days{parts.Calendar()} - kFirstDay;
    _ticks = days.count() * TimeSpan::kTicksPerDay + TimeSpan(hour, minute, second).Ticks();
}

int DateTime::Year() const { return PartsOf(*this).year; }
int DateTime::Month() const { return PartsOf(*this).month; }
int DateTime::Day() const { return PartsOf(*this).day; }

DateTime DateTime::operator+(TimeSpan span) const {
    // The limits are the distances to both ends of the range, so the result stops there and the
    // sum cannot overflow. The first date minus an hour is still the first date.
    return DateTime(_ticks + std::clamp(span.Ticks(), -_ticks, MaxValue()._ticks - _ticks));
}

std::string DateTime::ToString(std::string_view pattern) const {
    const Parts parts = PartsOf(*this);
    std::string text;
    while (!pattern.empty()) {
        const PatternField* field = FieldAtStartOf(pattern);
        const std::size_t width = field ? field->symbol.size() : 1;
        if (field) {
            // Written with four digits and cut to the last ones the field wants: 2024 as "yy"
            // gives "24", and month 3 as "MM" goes from "0003" to "03".
            const std::string digits = fmt::format("{:04}", parts.*field->part);
            text.append(digits, digits.size() - width);
        } else {
            text += pattern.front();
        }
        pattern.remove_prefix(width);
    }
    return text;
}

std::string DateTime::ToLocalString() const { return DateLocale("").Write(*this, kLocalFormat); }

std::optional<DateTime> DateTime::ParseLocal(std::string_view text) { return DateLocale("").Read(text, kLocalFormat); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner in(WithoutBlanks(text));
    Parts parts = ReadCalendarDate(in);
    TimeSpan fraction;
    std::optional<TimeSpan> zone;
    if (in.Skip("T") || in.Skip(" ")) {
        fraction = ReadTimeOfDay(in, parts);
        zone = ReadZone(in);
    }
    if (const auto date = parts.ToDateTime(); date && in.ReadEverything()) {
        // With a zone the offset is taken off to reach UTC, and the result is then local: 10:00 at
        // +02:00 is 08:00 UTC. Without one the time stays as written.
        return zone ? UtcToLocal(*date + fraction - *zone) : *date + fraction;
    }
    // A text such as "Tue, 05 Mar 2024 10:00:00 GMT" fails above and gets its turn here. Its
    // English names need the C locale.
    if (const auto date = DateLocale("C").Read(text, kHttpFormat)) return UtcToLocal(*date);
    return std::nullopt;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    // Blanks are not trimmed here, so they must match the pattern as well.
    Scanner in(text);
    Parts parts;
    while (!pattern.empty()) {
        const PatternField* field = FieldAtStartOf(pattern);
        const std::size_t width = field ? field->symbol.size() : 1;
        if (field) {
            // Takes exactly as many digits as the symbol has letters, so "3" does not match "MM".
            // Parts that the pattern lacks keep their defaults.
            parts.*field->part = in.Number(width, width);
        } else {
            in.Expect(pattern.substr(0, 1));
        }
        pattern.remove_prefix(width);
    }
    return in.ReadEverything() ? parts.ToDateTime() : std::nullopt;
}

DateTime DateTime::FromUnixTime(TimeSpan sinceEpoch) {
    // Whole seconds serve only to look up the offset. The result uses the full span and keeps its
    // fraction.
    const std::time_t seconds = sinceEpoch.Ticks() / TimeSpan::kTicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at that moment, daylight saving included. The spans are added
    // up first because adding to a DateTime clamps, and a step in between could be cut.
    return MinValue() + (kUnixEpoch + sinceEpoch + TimeSpan(0, 0, static_cast<int>(local.tm_gmtoff)));
}

}  // namespace engine
