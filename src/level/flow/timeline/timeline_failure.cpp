// The questions that a lost free-to-play level asks.

#include "engine/widgets/image.h"

#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "debug/debug_manager.h"
#include "economy/payment/payment_popup.h"
#include "economy/purchase_manager.h"
#include "economy/shop/shop_popup.h"
#include "frontend/menus/currency_canvas.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "level/flow/objectives/side_objective.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "profile/player_profile.h"
#include "tutorials/hints/hint_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/ui_manager.h"

namespace {

using ButtonData = PaymentPopup::PaymentButtonData;

constexpr float kDimTime = 0.5f;
// Used when the screen darkens for a missed objective; the fade back takes the same kDimTime.
constexpr float kDimIntensity = 0.8f;
constexpr float kFailedObjectiveShowTime = 2;

// The price on the button is the same for giving up and for the tutorial's restart. What the click
// really does is up to `onClick`.
ButtonData ButtonForALife(const std::string& labelKey, Action onClick) {
    return {M::LANG()->Item(labelKey), std::move(onClick), PurchaseManager::HEARTS_LOST_FOR_FAIL,
            PriceCurrency::Hearts};
}

}  // namespace

/// How far the player got.
struct Timeline::FailReport {
    // Gathers score, goals and icon at the moment of failure, so the report can be copied into the
    // routine and shown after its waits.
    FailReport();
    /// What went wrong stands above the message; below it, when `cancelTakesALife`, what the life costs, unless lives
    /// are infinite for the moment: beside a way to play on, that giving up costs it; with the one button, that it is
    /// lost, as there is nothing to choose.
    void Show(const std::string& titleKey, const std::string& messageKey, const ButtonData& cancel,
              const std::optional<ButtonData>& confirm, const std::string& reason, bool cancelTakesALife) const;

    std::string gainedScore;
    PaymentPopup::Goals goals;
    Asset<engine::Sprite> objectiveIcon;
};

Timeline::FailReport::FailReport() {
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    const auto record = M::PP()->GetLevelData(M::LM()->LevelID());
    gainedScore = fmt::format("{}/{}", gameplay->score(), gameplay->star3Treshold);
    if (gameplay->HasCritter()) {
        // An entry exists only when the level has this goal. It is true if the critter was found
        // this time or the stored record is 0 or more; without a record, this attempt alone
        // decides.
        goals[PaymentPopup::Goal::Critter] = gameplay->CritterFound() || (record && record->critter >= 0);
    }
    if (gameplay->HasObjectiveOnDifficulty()) {
        goals[PaymentPopup::Goal::Objective] = gameplay->IsObjectiveSuccess() || (record && record->diamond >= 0);
        // Without a side objective the icon stays empty.
        if (const Handle<SideObjective> objective = gameplay->currentSideObjective)
            objectiveIcon = M::UI()->gamePlayMenu->objectives->GoalIcon(*objective);
    }
}

void Timeline::FailReport::Show(const std::string& titleKey, const std::string& messageKey, const ButtonData& cancel,
                                const std::optional<ButtonData>& confirm, const std::string& reason,
                                bool cancelTakesALife) const {
    M::UI()->CatchUpScore();
    // The reason gets a line of its own, and an empty reason leaves no blank line above the
    // message.
    std::string message = (reason.empty() ? "" : reason + "\n") + M::LANG()->Item(messageKey);
    if (cancelTakesALife && !M::PP()->HasInfiniteLifes()) {
        // `confirm` picks the wording: the timeout question with a play-on button warns of the
        // cost, while the objective question, which has none, states the loss.
        message += "\n" + M::LANG()->Item(confirm ? "ui_give_up_costs_a_life" : "ui_loses_a_life");
    }
    M::UI()->paymentPopup->Open(M::LANG()->Item(titleKey), message, cancel, confirm, gainedScore,
                                M::PurchaseManager()->GetSpriteForCurrency(PriceCurrency::Virtual), goals,
                                objectiveIcon);
}

void Timeline::FailLevel(bool failedBySide) {
    // A second failure is ignored from the start of the objective routine until EndObjectiveFail.
    // Running the routine twice would record the tutorial layer as the panel's home, and the panel
    // could not be put back.
    if (_failingByObjective) return;
    const Handle<MinigameTimeManagement> gameplay = M::LM()->MainGameplay();
    const FailReport report;
    M::HM()->DisableHints();

    // This test comes before the tutorial one, so a missed objective leads to the question without
    // a play-on button even in a level without a map.
    if (failedBySide || (gameplay->HasObjectiveOnDifficulty() && !gameplay->IsObjectiveSuccess())) {
        currentFailCourotine = StartRoutine(FailLevelByObjective(report, true));
    } else if (M::PP()->IsLevelWithoutMap(M::PP()->GetCurrentSingleplayerLevel())) {
        FailTutorialByTimeout(report);
    } else {
        FailLevelByTimeout(report);
    }
}

void Timeline::FailLevelByTimeout(const FailReport& report) {
    AskToKeepPlaying(report, "ui_give_up", {this, &Timeline::QuitAfterFail}, true);
}

void Timeline::FailTutorialByTimeout(const FailReport& report) {
    // Restarting passes false for the life, so the message does not mention one.
    AskToKeepPlaying(report, "ui_restart", {this, &Timeline::RestartAfterFail}, false);
    M::UI()->paymentPopup->SetCancelButtonForTutorial();
}

void Timeline::AskToKeepPlaying(const FailReport& report, const std::string& cancelKey, Action onCancel,
                                bool cancelTakesALife) {
    std::optional<ButtonData> playOn;
    // Playing on means moving to the next block, so it is offered only while there is one.
    if (!IsAtLastBlock()) {
        // The price depends on how often play was bought before, 0 the first time. It is kept in a
        // field because KeepPlayingAfterFail checks and spends the same amount after the click.
        priceToKeepPlaying = M::PurchaseManager()->GetPriceToKeepPlaying(_keepPlayingBoughtCount);
        playOn = ButtonData{M::LANG()->Item("ui_play_on"), Action(this, &Timeline::KeepPlayingAfterFail),
                            priceToKeepPlaying, PriceCurrency::Premium};
    }
    report.Show("ui_outOfChancesHeader", playOn ? "ui_keep_playing" : "ui_outOfChances",
                ButtonForALife(cancelKey, std::move(onCancel)), playOn, M::LM()->FailureReason(), cancelTakesALife);
    M::UI()->currencyCanvas->ShowSimple({PriceCurrency::Premium});
}

void Timeline::KeepPlayingAfterFail() {
    // A balance equal to the price is enough. With less, the shop opens and the block, the count
    // and the currency stay as they were.
    if (M::PP()->GetPremiumCurrency() < priceToKeepPlaying) return M::UI()->shopPopup->OpenBoostersTab();

    M::HM()->EnableHints();
    // This leaves the block at which the level ended and sets blockTimer back to 0 for the new
    // one.
    GoToNextBlock();
    levelEventsFinished = false;
    // Raised before the spending is recorded, so the first purchase is reported as "1". The next
    // question then asks for the price that belongs to a count of 1.
    ++_keepPlayingBoughtCount;
    M::PP()->SpendPremiumCurrency(priceToKeepPlaying, "KeepPlayingAfterFail", std::to_string(_keepPlayingBoughtCount));
    M::UI()->currencyCanvas->Hide();
    M::EM()->OnLevelKeepPlayingAfterFail(M::LM()->LevelID());
}

void Timeline::QuitAfterFail() {
    M::MM()->PlayContent(ContentType::MapMenu, ContentType::GamePlay, true);
    M::EM()->OnLevelFinished(M::LM()->LevelID());
    M::EM()->OnLevelFailed(M::LM()->LevelID());
    // The life is taken here, when the player gives up, not when the question is shown.
    M::PP()->RemoveLife();
    M::UI()->currencyCanvas->Hide();
}

void Timeline::RestartAfterFail() { M::DM()->Reload(this, 0, true, TimelineType::Gameplay, false); }

// The report is taken by value because the routine outlives the FailLevel call that made it. The
// question appears after 0.5 + 2 = 2.5 seconds.
Routine Timeline::FailLevelByObjective(FailReport report, bool showFailAnimation) {
    _failingByObjective = true;
    M::LM()->BlockGameplay(true);
    _liftedPanel = M::UI()->gamePlayMenu->objectives;
    // The parent must be read before the panel is moved, as EndObjectiveFail uses it to put the
    // panel back.
    _liftedPanelHome = _liftedPanel->GetObject()->Parent();
    // The tutorial layer stands in front of the curtain.
    _liftedPanel->GetObject()->SetParent(M::UI()->UITutorialBubbleCanvas->GetObject()->Parent());
    M::UI()->FadeOut(kDimTime, kDimIntensity);
    co_await engine::RealSeconds(kDimTime);

    // Without the animation the panel keeps its look and no event is sent, but the wait below
    // still runs.
    if (showFailAnimation) {
        _liftedPanel->SetCompleted(false);
        M::EM()->OnSideObjectiveComplete(M::LM()->MainGameplay()->currentSideObjective, false);
    }
    co_await engine::RealSeconds(kFailedObjectiveShowTime);

    // The player may have left meanwhile.
    if (_finished) co_return;
    // The curtain hangs in front of the popups and stops every tap, so the popup's own dim takes over.
    M::UI()->FadeIn(kDimTime);
    // No confirm button is passed, so the player can only give up. The failing flag stays set
    // while the question is open.
    report.Show("objectiveFailed_Header", "objectiveFailed_Message",
                ButtonForALife("ui_give_up", {this, &Timeline::GiveUpAfterObjectiveFail}), std::nullopt,
                MissedObjective(), true);
}

// Returns an empty string when there is no side objective. An empty description or reason is left
// out, so the joined text has no blank lines.
std::string Timeline::MissedObjective() {
    const Handle<SideObjective> objective = M::LM()->MainGameplay()->currentSideObjective;
    if (!objective) return {};
    std::vector<std::string> lines;
    if (!objective->description.empty()) lines.push_back(objective->GetObjectiveDescription());
    if (std::string why = objective->MissedReason(); !why.empty()) lines.push_back(std::move(why));
    return engine::Join(lines, "\n");
}

void Timeline::GiveUpAfterObjectiveFail() {
    // Stops the routine, returns the panel and unblocks gameplay before the level is left.
    EndObjectiveFail();
    M::EM()->OnLevelFailed(M::LM()->LevelID());
    M::EM()->OnLevelFinished(M::LM()->LevelID());
    M::LM()->BackToMainMenu(true);
    M::UI()->currencyCanvas->Hide();
}

void Timeline::EndObjectiveFail() {
    // Clearing the flag in the same step makes repeated calls harmless. After giving up, the call
    // from OnDestroy does nothing and cannot lift a block that was set for another purpose.
    if (!std::exchange(_failingByObjective, false)) return;
    currentFailCourotine.Stop();
    // Either object may already be gone when the timeline is being destroyed, and then there is
    // nothing to put back.
    if (_liftedPanel && _liftedPanelHome) _liftedPanel->GetObject()->SetParent(_liftedPanelHome);
    if (const Handle<LevelManager> level = M::LM()) level->BlockGameplay(false);
}
