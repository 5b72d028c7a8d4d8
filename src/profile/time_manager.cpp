/*
 * Turns one fetched date into a running clock and drives the daily cycle and the life timers from
 * it. SetDateTimeOnStart obtains the date and passes it to SetDate, which pairs it with the
 * engine's real time so that CurrentDateTime can add what has passed since. Once a fetch ends, the
 * profile's waiting timers start, then the callback runs and then the event is raised. DailyCheck
 * compares the clock with the profile's last reward date and branches to OnNewDay or OnSameDay,
 * while the life timers measure through ElapsedSince.
 */
#include "profile/time_manager.h"

#include "engine/platform/device_clock.h"
#include "engine/platform/platform.h"
#include "engine/platform/web_request.h"

#include "core/date_time_extension.h"
#include "core/event_manager.h"
#include "data/download/download_manager.h"
#include "debug/debug_manager.h"
#include "economy/rewards/reward_manager.h"
#include "frontend/map/map_quiet.h"
#include "goals/daily/daily_reward_popup.h"
#include "goals/daily/daily_tasks_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "ui/ui_manager.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr const char* kReturnReward = "return_reward";

bool IsOnMap() { return M::MM()->GetContentType() == ContentType::MapMenu; }
TimeSpan TimePerLife() { return TimeSpan::FromMinutes(GameData::Config().RetriveLifeOvertime()); }

// Tries the general date format first and the local one second. Text that fits neither, such as an
// error page, becomes NoConnectionDate, so a failure travels on as a date instead of an exception.
DateTime DateAnsweredTo(const engine::WebRequest& request) {
    const std::string label = engine::Split(request.Address(), '/').back();
    DebugManager::Log(label + (request.Failed() ? ": Error: " + request.Error() : ":\nReceived: " + request.Text()));
    if (const auto date = DateTime::Parse(request.Text())) return *date;
    return DateTime::ParseLocal(request.Text()).value_or(TimeManager::NoConnectionDate);
}

}  // namespace

void TimeManager::Describe(engine::Fields& fields) {
    fields("url", url);
    fields("urlDate", urlDate);
    fields("testDateNow", _testDateNow);
}

void TimeManager::OnCreate() {
    StartRoutine(SetDateTimeOnStart({}));
    if (const auto downloads = M::DWM()) {
        downloads->OnConnectionRestoredAfterOfflinePopup.Subscribe(this,
                                                                   &TimeManager::OnConnectionRestoredAfterOfflinePopup);
    }
}

void TimeManager::OnFocus(bool isFocused) {
    if (isFocused && C::IF_ENABLE_FREE_TO_PLAY && IsOnMap() && !DownloadManager::NoConnectionDetected()) {
        OnConnectionRestoredAfterOfflinePopup();
    }
}

void TimeManager::OnConnectionRestoredAfterOfflinePopup() {
    // The map is tested when the answer arrives, not when it is requested, because the player may
    // have left it in between.
    const auto checkOnMap = [this] {
        if (IsOnMap()) DailyCheck();
    };
    StartRoutine(SetDateTimeOnStart({this, checkOnMap}));
}

Routine TimeManager::SetDateTimeOnStart(Action onCheckDate) {
    const std::string address = urlDate.empty() ? engine::Platform::TimeServiceAddress() : urlDate;
    if (address.empty()) {
        SetDate(engine::DeviceClock::Now());
        co_await engine::NextFrame();  // as with a real answer, callers hear of it later
    } else {
        // Lives in the coroutine's frame, so the reference captured by the wait below stays valid
        // while the routine is suspended.
        engine::WebRequest request(address);
        co_await engine::NextFrame();
        co_await engine::Until([&request] { return request.IsDone(); });
        SetDate(DateAnsweredTo(request));
    }
    // Comes after SetDate, since the timers need the new date, and is guarded because the first
    // answer can arrive before the profile exists.
    if (M::IsPPInitialized()) M::PP()->StartUnstampedTimers();
    onCheckDate();
    // Raised after a failed answer too, so listeners have to ask HasDate themselves.
    M::EM()->OnTimeRefreshed();
}

Routine TimeManager::CheckInternetConnection(Action onCheckDate) {
    engine::WebRequest request(url);
    co_await engine::Until([&request] { return request.IsDone(); });
    // Any non-empty body counts as a connection. Without one the callback is dropped, not called
    // with a failure.
    const bool connected = !request.Text().empty();
    DebugManager::Log(connected ? "Connected" : "Not connected");
    if (connected) StartRoutine(SetDateTimeOnStart(onCheckDate));
}

void TimeManager::SetDate(DateTime date) {
    // Must precede the assignments, as it reads the old clock. A second failure in a row leaves
    // the value alone, since the clock then has no date to save.
    if (HasDate()) _lastKnownDate = CurrentDateTime();
    _dateTimeOnAwake = date;
    _unscaledTimeOnAwake = engine::Time::RealNow();
}

DateTime TimeManager::CurrentDateTime() const {
    // A test day outranks the fetched date and makes HasDate true even offline. The hours still
    // come from the device: "24/12/2030" at 15:30 reads as 15:30 on that day.
    if (const auto testDay = DateTime::ParseExact(_testDateNow, "dd/MM/yyyy")) {
        return *testDay + engine::DeviceClock::Now().TimeOfDay();
    }
    // Sums stop at the last date, so NoConnectionDate stays what it is.
    return _dateTimeOnAwake + TimeSpan::FromSeconds(engine::Time::RealNow() - _unscaledTimeOnAwake);
}

bool TimeManager::IsRealDate(DateTime date) {
    // Compares years instead of whole values because the clock keeps adding elapsed time to its
    // starting date, so an unanswered clock soon differs from the minimum by some seconds.
    return date.Year() != DateTime::MinValue().Year() && date.Year() != NoConnectionDate.Year();
}

std::string TimeManager::StampOf(DateTime date) {
    return IsRealDate(date) ? DateTimeExtension::ConvertToString(date) : std::string();
}

TimeSpan TimeManager::ElapsedSince(DateTime stamp) const {
    if (!IsRealDate(stamp)) return TimeSpan::Zero();
    // If the date is lost at 12:10, a stamp of 12:00 keeps reporting ten minutes until a new date
    // arrives. Stamps that lie in the future are clamped to zero below.
    const DateTime now = HasDate() ? CurrentDateTime() : _lastKnownDate;
    return std::max((now - stamp).RoundedToMilliseconds(), TimeSpan::Zero());
}

// From 23:50 to 00:10 the next day is 1, though only twenty minutes passed. The result is negative
// when d2 is the earlier date.
int TimeManager::DaysBetween(DateTime d1, DateTime d2) { return (d2.Date() - d1.Date()).Days(); }

TimeSpan TimeManager::GetTimeToNewDay() const {
    const DateTime now = CurrentDateTime();
    // At 22:30:00 this gives 1:29:59, and it reaches zero in the last second of the day.
    return EndOfDay - TimeSpan(now.Hour(), now.Minute(), now.Second());
}

int TimeManager::GetDailyRewardCurrentDay() const { return M::PP()->GetCurrentRewardIndex(); }

bool TimeManager::DailyCycleMayRun() const {
    PlayerProfile& profile = *M::PP();
    // Once DailyCheck has set this flag, the unlock conditions are no longer consulted.
    return profile.DailyCheckInitiated() ||
           (profile.IsLevelUnlocked(GameData::Config().DailyRewardUnlockLevel()) &&
            PlayerProfile::GetEpisodeNumberFromName(profile.GetCurrentEpisodeId()) > 0);
}

bool TimeManager::DailyCheck() {
    if (!DailyCycleMayRun()) return false;
    PlayerProfile& profile = *M::PP();
    profile.SetDailyCheckInitiated();

    // Kept in a member so that OnNewDay stamps the very date that the difference was computed
    // from.
    _dateNow = CurrentDateTime();
    const DateTime oldDate = profile.GetLastDailyRewardTimestamp();
    // Without a date the difference is 0, so the check follows the same-day path and grants
    // nothing.
    const int diff = HasDate() ? DaysBetween(oldDate, _dateNow) : 0;
    DebugManager::Log(fmt::format("old date: {} :: Date now: {} // diff: {}", oldDate.ToLocalString(),
                                  _dateNow.ToLocalString(), diff));

    // A stored date ahead of the clock is pulled back to now without a reward; otherwise no new
    // day could begin until the clock caught up.
    if (diff < 0) profile.SetLastDailyRewardTimestamp(_dateNow);
    if (diff == 0) OnSameDay();
    if (diff <= 0) return false;

    const MainConfig& config = GameData::Config();
    const bool missedADay = diff > 1;
    // A difference of 1 continues the streak, 2 or more restarts it, and so does an index that has
    // reached the cap. It has to happen before the index is passed on below.
    if (missedADay || profile.GetCurrentRewardIndex() >= config.RewardedDaysCap()) profile.ResetCurrentRewardIndex();
    OnNewDay(profile.GetCurrentRewardIndex(), missedADay, diff >= config.ReturnRewardDaysCap());
    profile.ForcedSave();
    return true;
}

void TimeManager::OnNewDay(int dailyRewardIndex, bool beenAwayMoreThanResetCap, bool beenAwayMoreThanReturnCap) {
    // Captures the index by value: the popup may open much later, after the profile's index has
    // moved on to the next reward.
    const Action openDailyReward(this, [dailyRewardIndex] {
        if (const auto popup = M::UI()->dailyRewardPopup)
            popup->Open(dailyRewardIndex, GameData::Config().RewardedDaysCap());
    });
    // The gift waits while a lesson stands on the map, whose dimming and blocker would hold it out of reach.
    OpenOnceTheMapIsQuiet([openDailyReward, beenAwayMoreThanReturnCap] {
        if (!beenAwayMoreThanReturnCap) return openDailyReward();
        M::RewardManager()->RewardPlayerUI(kReturnReward, kReturnReward, {}, openDailyReward, true,
                                           "ui_reward_title_return", "ui_reward_desc_return");
    });
    // Runs at once, while the matching UI above waits for a quiet map, so the forced save that
    // follows doesn't depend on the player seeing it.
    if (beenAwayMoreThanReturnCap) M::RewardManager()->RewardPlayerData(kReturnReward, kReturnReward);

    PlayerProfile& profile = *M::PP();
    profile.ResetAdsValues();
    profile.NextCurrentRewardIndex();
    if (M::DailyTasksManager()->DailyTasksUnlocked()) M::DailyTasksManager()->RandomizeAndActivateNewDailyTasks();
    profile.SetLastDailyRewardTimestamp(_dateNow);
    M::EM()->OnNewDay(beenAwayMoreThanResetCap);
}

void TimeManager::OnSameDay() {
    const Handle<DailyTasksManager> tasks = M::DailyTasksManager();
    if (!tasks->DailyTasksUnlocked()) return;
    if (M::PP()->HasDailyTasks()) {
        tasks->ActivateCurrentDailyTask(false);
    } else {
        // Reached when tasks are unlocked but none are stored yet, for instance when they were
        // unlocked during the day.
        tasks->RandomizeAndActivateNewDailyTasks();
    }
}

TimeSpan TimeManager::GetLiveTimeSpanRemaining() const { return ElapsedSince(M::PP()->GetLiveRetrieveTimestamp()); }

TimeSpan TimeManager::GetTimeToRefillNextHeart() const { return TimePerLife() - GetLiveTimeSpanRemaining(); }

TimeSpan TimeManager::GetTimeLeftToFullLifes() const {
    const int missing = GameData::Config().StartLivesCount() - M::PP()->GetLifes();
    if (missing <= 0 || M::PP()->HasInfiniteLifes()) return TimeSpan::Zero();
    // With 5 starting lives, 2 left, 30 minutes per life and 10 already passed, 3 are missing: 20
    // minutes for the next and 2 × 30 for the others make 80.
    return GetTimeToRefillNextHeart() + TimeSpan::FromTicks(TimePerLife().Ticks() * (missing - 1));
}

TimeSpan TimeManager::GetInfiniteLiveTimeSpanRemaining() const {
    // Holds the length of the grant, not a point in time; text that doesn't parse counts as no
    // grant.
    const auto length = TimeSpan::Parse(M::PP()->GetCurrentInfiniteLivesTimestamp());
    return length ? *length - ElapsedSince(M::PP()->GetLastInfiniteLifesTimestamp()) : TimeSpan::Zero();
}
