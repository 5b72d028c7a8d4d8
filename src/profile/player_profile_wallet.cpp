/*
 * Manages the slot's currencies, lives and timers. Spending is earning with a negative amount, so
 * both directions pass through one method per currency, which reports an event, changes the
 * balance and saves. The timers are kept as text in the slot and compared with the time manager's
 * clock; infinite lives need two of them, a duration and the date from which it runs.
 */
#include "core/date_time_extension.h"
#include "core/event_manager.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"

using engine::DateTime;
using engine::TimeSpan;

void PlayerProfile::AddPremiumCurrency(int amount, const std::string& sourceType, const std::string& source) {
    // The sign selects the event: -50 is reported as 50 spent and lowers coins by 50. Zero takes
    // the spent branch. The event goes out before the balance changes.
    if (amount > 0) {
        M::EM()->OnPremiumCurrencyEarned(amount, sourceType, source);
    } else {
        M::EM()->OnPremiumCurrencySpent(-amount, sourceType, source);
    }
    Current().coins += amount;
    Save();
}

void PlayerProfile::SpendPremiumCurrency(int amount, const std::string& targetType, const std::string& target) {
    AddPremiumCurrency(-amount, targetType, target);
}

void PlayerProfile::AddVirtualCurrency(int amount, const std::string& sourceType, const std::string& source) {
    if (amount > 0) {
        M::EM()->OnVirtualCurrencyEarned(amount, sourceType, source);
    } else {
        M::EM()->OnVirtualCurrencySpent(-amount, sourceType, source);
    }
    Current().gold += amount;
    Save();
}

void PlayerProfile::SpendVirtualCurrency(int amount, const std::string& targetType, const std::string& target) {
    AddVirtualCurrency(-amount, targetType, target);
}

void PlayerProfile::AddCompletedLevelObjectives(int crowns) {
    Current().completedLevelObjectives += crowns;
    Save();
}

void PlayerProfile::RemoveLife() {
    if (!C::IF_ENABLE_FREE_TO_PLAY || HasInfiniteLifes()) return;
    // Checked before the life is taken, so the timer starts only on leaving the full count. With 5
    // starting lives, going from 5 to 4 stamps the time, while going from 4 to 3 keeps the running
    // timer.
    if (GetLifes() >= GameData::Config().StartLivesCount())
        SetLiveRetrieveTimestamp(M::TimeManager()->CurrentDateTime());
    if (GetLifes() > 0) AddLifes(-1);
    ForcedSave();
}

DateTime PlayerProfile::GetLiveRetrieveTimestamp() const {
    return DateTimeExtension::TryExtractingDateFromString(Current().lastLiveTimestamp, true);
}

void PlayerProfile::SetLiveRetrieveTimestamp(DateTime timestamp) {
    SetLiveRetrieveTimestamp(TimeManager::StampOf(timestamp));
}

void PlayerProfile::GrantInfiniteLives(int minutes) {
    // Without a date, a grant that has ended would seem to have all its time left.
    if (!HasInfiniteLifes()) Current().currentInfiniteLivesTimestamp.clear();
    // The remaining time has to be added before the new date is set, because it is measured from
    // the old one. With 20 minutes left, a grant of 30 stores 50 minutes, counted from now.
    AddCurrentInfiniteLivesTimestamp(minutes);
    SetLastInfiniteLivesTimestamp(M::TimeManager()->CurrentDateTime());
    SetInfiniteLivesTrigger(true);
}

void PlayerProfile::AddCurrentInfiniteLivesTimestamp(int minutes) {
    // Despite its name, this field holds a duration, not a date.
    Current().currentInfiniteLivesTimestamp = (TimeSpan::FromMinutes(minutes) + GetInfiniteLivesTimeLeft()).ToString();
}

TimeSpan PlayerProfile::GetInfiniteLivesTimeLeft() const {
    // Clamped at zero so that an expired grant can't shorten a new one: 5 minutes overdue plus 30
    // gives 30, not 25.
    return std::max(M::TimeManager()->GetInfiniteLiveTimeSpanRemaining(), TimeSpan::Zero());
}

DateTime PlayerProfile::GetLastInfiniteLifesTimestamp() const {
    return DateTimeExtension::TryExtractingDateFromString(Current().lastInfiniteLivesTiestamp, true);
}

void PlayerProfile::SetLastInfiniteLivesTimestamp(DateTime timestamp) {
    SetLastInfiniteLivesTimestamp(TimeManager::StampOf(timestamp));
}

void PlayerProfile::StartUnstampedTimers() {
    const std::string now = TimeManager::StampOf(M::TimeManager()->CurrentDateTime());
    const auto start = [&now](std::string& stamp) {
        // Only empty stamps are filled, so a timer that is already running keeps its date.
        if (stamp.empty()) stamp = now;
    };
    Slot& slot = Current();
    start(slot.lastLiveTimestamp);
    // The start date is needed only if a duration is stored. The daily reward stamp likewise waits
    // until its unlock level is completed.
    if (!slot.currentInfiniteLivesTimestamp.empty()) start(slot.lastInfiniteLivesTiestamp);
    if (IsLevelCompleted(GameData::Config().DailyRewardUnlockLevel())) start(slot.lastDailyRewardTimestamp);
}
