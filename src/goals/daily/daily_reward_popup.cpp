/*
 * Shows a row of daily rewards and grants today's. Open rebuilds the tiles, shows the popup and at
 * once puts the reward into the player's data, so closing without a tap does not lose it. Tapping
 * today's tile only presents what was granted, in the reward popup, whose closing action closes
 * this one too. The day index and the new-player flag set during Open are read again at the tap,
 * so both steps find the same row.
 */
#include "goals/daily/daily_reward_popup.h"

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/event_manager.h"
#include "core/extensions.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "economy/boosters/booster_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/rewards/reward_manager.h"
#include "economy/rewards/reward_object.h"
#include "economy/rewards/reward_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "profile/player_profile.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kRowType = "daily_reward";
constexpr float kSecondsUntilTick = 0.5f;

// A missing row gives empty content, so callers can pass the result of TodaysReward unchecked.
RewardContent ContentOf(const InGamePurchasesSheetData* row) {
    return row ? PurchaseManager::DecodeContentToString(row->content) : RewardContent();
}

}  // namespace

void DailyRewardPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("content", _content);
    fields("dayPrefab", _dayPrefab);
    fields("lastDayPrefab", _lastDayPrefab);
    fields("checkSprite", checkSprite);
}

void DailyRewardPopup::Open(int gamesCount, int rewardedDays) {
    _currentDayIndex = gamesCount;
    // The old tiles leave the view before their objects are cleared, while their selectables can
    // still be reached.
    for (const Handle<RewardObject>& tile : _rewardObjects) {
        if (tile) RemoveSlotFromView(tile->GetButton()->GetComponent<SelectableObject>());
    }
    Extensions::ClearAllChildrens(_content);
    _rewardObjects.clear();
    for (int day = 0; day < rewardedDays; ++day) AddDay(day, day == rewardedDays - 1);
    // The days are made at each opening; the pad starts on today's, the one to tap.
    for (const Handle<RewardObject>& tile : _rewardObjects) {
        if (const auto selectable = tile->GetButton()->GetComponent<SelectableObject>()) AddSlotToView(selectable);
    }
    // A day beyond those shown, where none is to tap, starts the pad where the popup's own layout does: the start of
    // an earlier opening went with that opening's days.
    if (!_layoutStartSlot) _layoutStartSlot = StartSlot;
    const Handle<SelectableObject> today =
        engine::IsIndexOf(_rewardObjects, gamesCount)
            ? _rewardObjects[gamesCount]->GetButton()->GetComponent<SelectableObject>()
            : nullptr;
    StartSlot = today ? today : *_layoutStartSlot;

    Open();
    ShowAnimation(gamesCount);
    M::UI()->currencyCanvas->RefreshCurrencies();
    // The currencies are refreshed before the reward is granted, and the flag goes up in between.
    // A tap on the reward or Close lowers it again before the next refresh.
    pauseRefreshCurrencyCanvas = true;
    RewardPlayerData();
}

// Days count from zero: with index 2, tiles 0 and 1 are checked and have no text, tile 2 can be
// tapped and its label ends in 3, and later ones are labelled but inactive.
void DailyRewardPopup::AddDay(int day, bool isLast) {
    const Handle<RewardObject> tile = engine::Instantiate(isLast ? _lastDayPrefab : _dayPrefab, _content);
    tile->GetButton()->SetOnClick({this, [this, day] { OnRewardButtonClick(day); }});
    tile->GetButton()->SetInteractable(day == _currentDayIndex);
    const bool taken = day < _currentDayIndex;
    if (taken) tile->RewardCheck(checkSprite);
    tile->GetText()->SetText(taken ? std::string() : M::LANG()->Item("ui_day") + std::to_string(day + 1));
    // Tiles are added in day order, so a tile's position equals its day; the click handler and
    // ShowAnimation index by it.
    _rewardObjects.push_back(tile);
}

void DailyRewardPopup::Close() {
    pauseRefreshCurrencyCanvas = false;
    M::UI()->currencyCanvas->Refresh();
    Popup::Close();
}

void DailyRewardPopup::ShowAnimation(int gamesCount) {
    if (engine::IsIndexOf(_rewardObjects, gamesCount)) _rewardObjects[gamesCount]->OverrideSprite();
}

// Finds the row by counting, not by id. With the new-player reward due, only that row passes the
// filter and is returned at once. Otherwise that row is skipped and the remaining daily rows are
// numbered from 0 in the sheet's order, so index 1 gives the second. An index past the last row
// gives null.
const InGamePurchasesSheetData* DailyRewardPopup::TodaysReward() const {
    const auto& sheet = M::MM()->InGamePurchasesSheet();
    if (!sheet) return nullptr;
    int day = 0;
    for (const auto& [id, row] : sheet->rows) {
        if (row.type != kRowType || (id == NewPlayerDailyRewardRowId) != _shouldTakeNewPlayerDailyReward) continue;
        if (_shouldTakeNewPlayerDailyReward || day++ == _currentDayIndex) return &row;
    }
    return nullptr;
}

void DailyRewardPopup::RewardPlayerData() {
    const auto& sheet = M::MM()->InGamePurchasesSheet();
    // Decided before the profile is marked below and kept for the tap; working it out again after
    // the marking would select an ordinary day's row instead.
    _shouldTakeNewPlayerDailyReward =
        sheet && sheet->rows.contains(NewPlayerDailyRewardRowId) && !M::PP()->IsNewPlayerDailyRewardAlreadyTaken();
    const InGamePurchasesSheetData* reward = TodaysReward();
    if (!reward) return;

    if (_shouldTakeNewPlayerDailyReward) M::PP()->SetNewPlayerDailyRewardTaken(true);
    M::RewardManager()->AddRewardData(ContentOf(reward), reward->type, fmt::format("Day{}", _currentDayIndex), true);
    AnnounceClaim(*reward);
}

// Boosters and infinite lives each get an event of their own, and other content is covered by the
// closing event alone. That event carries the lives joined with "_", or an empty text when there
// were none.
void DailyRewardPopup::AnnounceClaim(const InGamePurchasesSheetData& reward) const {
    std::vector<std::string> claimedLives;
    for (const auto& [key, amount] : ContentOf(&reward)) {
        if (BoosterManager::GetBoosterData(key)) {
            M::EM()->OnBoosterClaimed(key, fmt::format("DailyReward{}", _currentDayIndex));
        } else if (key == RewardManager::kInfiniteLivesCode) {
            const std::string length = RewardManager::FormatInfiniteLives(amount);
            M::EM()->OnInfiniteLivesClaimed("DailyReward", length);
            claimedLives.push_back("InfiniteLives" + length);
        }
    }
    M::EM()->OnDailyRewardClaimed(reward.id, engine::Join(claimedLives, "_"));
}

// Presentation only: the content is decoded again from the same row, and nothing is added to the
// player's data here.
void DailyRewardPopup::RewardPlayerUI() {
    RewardPopup& popup = *M::UI()->rewardPopup;
    popup.Init(M::RewardManager()->GetRewardsByContent(ContentOf(TodaysReward())), {this, [this] { Close(); }});
    popup.Open(M::LANG()->Item("ui_reward_header"), "");
    M::UI()->currencyCanvas->Refresh();
}

void DailyRewardPopup::OnRewardButtonClick(int id) {
    // Lowered before RewardPlayerUI, which refreshes the currency canvas to show the new amounts.
    pauseRefreshCurrencyCanvas = false;
    RewardPlayerUI();
    RewardObject& tile = *_rewardObjects.at(id);
    tile.GetButton()->SetInteractable(false);
    tile.PlayAnimation("Hide");
    tile.GetText()->SetText("");
    StartRoutine(ShowCheckAnimation(id));
}

Routine DailyRewardPopup::ShowCheckAnimation(int gamesCount) {
    // The handle is taken before the wait, since reopening the popup meanwhile would put a
    // different tile at this index. The test after the wait covers a tile that is gone by then.
    const Handle<RewardObject> tile = _rewardObjects.at(gamesCount);
    co_await engine::RealSeconds(kSecondsUntilTick);
    if (tile) tile->OverrideSprite(checkSprite);
}
