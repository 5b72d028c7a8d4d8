#pragma once

#include "engine/engine.h"

#include "ui/popups/popup.h"

namespace engine {
class Sprite;
}

class RewardObject;
class SelectableObject;
struct InGamePurchasesSheetData;

/// The calendar of login rewards. Today's is granted as it opens; tapping the day only shows what it was.
class DailyRewardPopup : public Popup {
public:
    static constexpr const char* NewPlayerDailyRewardRowId = "daily_reward_newplayer";

    void Describe(engine::Fields& fields) override;

    using Popup::Open;
    /// `gamesCount` is today's place among the days, from 0.
    void Open(int gamesCount, int rewardedDays);
    using Popup::Close;
    void Close() override;

    void ShowAnimation(int gamesCount);
    void RewardPlayerData();
    void RewardPlayerUI();
    void OnRewardButtonClick(int id);
    Routine ShowCheckAnimation(int gamesCount);

    /// Keeps the currency bar at its old values until the player has seen the reward.
    bool pauseRefreshCurrencyCanvas = false;
    Asset<engine::Sprite> checkSprite;

private:
    void AddDay(int day, bool isLast);
    /// Null when the table has none.
    const InGamePurchasesSheetData* TodaysReward() const;
    void AnnounceClaim(const InGamePurchasesSheetData& reward) const;

    Handle<engine::Object> _content;
    Handle<RewardObject> _dayPrefab, _lastDayPrefab;
    std::vector<Handle<RewardObject>> _rewardObjects;
    bool _shouldTakeNewPlayerDailyReward = false;
    int _currentDayIndex = 0;
    /// Where the pad starts when no day is today's, as the layout names it; taken at the first opening.
    std::optional<Handle<SelectableObject>> _layoutStartSlot;
};
