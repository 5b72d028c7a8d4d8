#pragma once

#include "engine/engine.h"
#include "engine/platform/date_time.h"

/// The game's clock, which counts real time from a date that it asked the time service for, and the daily cycle.
/// While it has no date no time elapses and no new day begins.
class TimeManager : public engine::Component {
public:
    static constexpr engine::TimeSpan EndOfDay{23, 59, 59};
    /// What the clock reads after the time service has failed it.
    static constexpr engine::DateTime NoConnectionDate = engine::DateTime::MaxValue();

    void Describe(engine::Fields& fields) override;

    // The date
    engine::DateTime CurrentDateTime() const;
    bool HasDate() const { return IsRealDate(CurrentDateTime()); }
    /// False for what the clock reads before its first answer and after a failed one.
    static bool IsRealDate(engine::DateTime date);
    /// The date as the profile stores it; empty when it is no real date.
    static std::string StampOf(engine::DateTime date);
    /// Never negative. It stands still while the clock has no date.
    engine::TimeSpan ElapsedSince(engine::DateTime stamp) const;
    /// For developers: makes the clock report the day given as "dd/MM/yyyy".
    void SetTestDateNow(std::string date) { _testDateNow = std::move(date); }
    /// Reads the date anew, then calls back and raises TimeRefreshed.
    Routine SetDateTimeOnStart(Action onCheckDate);
    Routine CheckInternetConnection(Action onCheckDate);
    void OnConnectionRestoredAfterOfflinePopup();

    // The daily cycle
    /// Counts calendar dates, whatever the times of day.
    static int DaysBetween(engine::DateTime d1, engine::DateTime d2);
    engine::TimeSpan GetTimeToNewDay() const;
    int GetDailyRewardCurrentDay() const;
    /// True when it has begun a new day.
    bool DailyCheck();
    void OnNewDay(int dailyRewardIndex, bool beenAwayMoreThanResetCap, bool beenAwayMoreThanReturnCap);
    void OnSameDay();

    // Lives
    /// Despite its name, the time that has passed on the refill clock.
    engine::TimeSpan GetLiveTimeSpanRemaining() const;
    engine::TimeSpan GetTimeToRefillNextHeart() const;
    engine::TimeSpan GetTimeLeftToFullLifes() const;
    /// Negative once the grant has run out.
    engine::TimeSpan GetInfiniteLiveTimeSpanRemaining() const;
    bool LivesCheck() const { return false; }

    /// A page that is fetched only to see whether an answer comes.
    std::string url;
    /// The time service. When empty, the platform's serves, which by default is the device clock.
    std::string urlDate;

private:
    void OnCreate() override;
    void OnFocus(bool isFocused) override;

    void SetDate(engine::DateTime date);
    bool DailyCycleMayRun() const;

    std::string _testDateNow;
    engine::DateTime _dateTimeOnAwake;
    double _unscaledTimeOnAwake = 0;
    /// Where timers stopped when the date was lost.
    engine::DateTime _lastKnownDate;
    /// The date that the last daily check took.
    engine::DateTime _dateNow;
};
