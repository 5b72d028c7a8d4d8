/*
 * Runs the popup in which the player pages through episodes, switches between them and collects
 * the reward for an episode's crowns. Open activates the pages, has Set pick the selected one and
 * schedule a reward, and leaves the scrolling to a routine at the end of the frame.
 * isCollectingRewardForCrowns links the routines: Set raises it, GiveCrownReward lowers it, and
 * SettleAfterReward waits for that before it updates the panels. A click on another episode leads,
 * after a download if one is needed, to OnEpisodeChanged, which brings the map and menus to that
 * episode and closes the popup.
 */
#include "frontend/chapters/chapter_popup.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/chapter_data.h"
#include "data/download/download_manager.h"
#include "debug/debug_manager.h"
#include "economy/purchase_manager.h"
#include "economy/rewards/in_game_purchases_sheet.h"
#include "economy/rewards/reward_manager.h"
#include "economy/rewards/reward_popup.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_panel.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/chapters/previous_game_info_popup.h"
#include "frontend/chapters/previously_game_data.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/map/map_manager.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/menus/map_menu.h"
#include "frontend/screen_helpers.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kBannerScaleTime = 0.4f;
// Counted from the start of the growth, which takes 0.4 seconds, so the banner stands at full size
// for about 1.1.
constexpr float kEpisodeCompletedInfoShowtime = 1.5f;
constexpr float kFocusTime = 1.2f;

// Credits only the two currencies. Entries with other codes in the content are passed over here.
void CreditCurrencies(const InGamePurchasesSheetData& reward) {
    for (const auto& [code, amount] : PurchaseManager::DecodeContentToString(reward.content)) {
        if (code == PurchaseManager::COMMON_CURRENCY_CODE)
            M::PP()->AddVirtualCurrency(amount, "episode_reward", reward.id);
        if (code == PurchaseManager::PREMIUM_CURRENCY_CODE)
            M::PP()->AddPremiumCurrency(amount, "episode_reward", reward.id);
    }
}

/// The level whose environment stands for the episode.
std::string ReferenceLevelOf(const std::string& episode) {
    // Tries the last level played, if it belongs to the episode, then the last one unlocked in it,
    // then its first. The result is empty for an episode without levels.
    if (const std::string played = M::PP()->GetLastPlayedLevel();
        PlayerProfile::IsEpisodeContainsLevel(episode, played))
        return played;
    if (const std::string unlocked = M::PP()->GetLastLevelUnlockedOnEpisode(episode); !unlocked.empty())
        return unlocked;
    const std::vector<std::string> levels = PlayerProfile::GetEpisodeLevels(episode);
    return levels.empty() ? "" : levels.front();
}

void RestateMap(MapManager& map, const std::string& episode) {
    // Read before the markers are cleared, then given back to SetLocationMarkers, so that the map
    // is rebuilt around the same location.
    const std::string location = map.GetLastLocation();
    map.ClearSelectedLocationMarker();
    map.DisableActiveLocationMarkers();
    map.chapterPanelClicked = true;
    map.SetLocationMarkers("", location, true);
    map.ShowEnvironmentBefore(ReferenceLevelOf(episode), true);
}

}  // namespace

void ChapterPopup::Describe(engine::Fields& fields) {
    Popup::Describe(fields);
    fields("episodePanelTemplate", _episodePanelTemplate);
    fields("chapterPanelTemplate", _chapterPanelTemplate);
    fields("scrollArea", _scrollArea);
    fields("chapterText", _chapterText);
    fields("headerObject", _headerObject, engine::optional);
    fields("episodeCompletedPanel", _episodeCompletedPanel);
    fields("horizontalScrollSnap", _horizontalScrollSnap);
    fields("earlierButton", _earlierButton, engine::optional);
    fields("laterButton", _laterButton, engine::optional);
    fields("lockedEpisodesToShow", lockedEpisodesToShow);
    fields.Method("ActivateNextEpisode", this, &ChapterPopup::ActivateNextEpisode);
    fields.Method("ReturnToLastEpisode", this, &ChapterPopup::ReturnToLastEpisode);
}

void ChapterPopup::Open() {
    const Handle<UIManager> ui = M::UI();
    for (const Handle<ChapterPanel>& panel : _chapterPanels) panel->SetActive(true);
    frontend::SetShown(_headerObject, true);
    frontend::SetShown(header, false);
    for (const Handle<EpisodePanel>& panel : _episodePanels) panel->SetActive(true);
    if (ui->shopPopup && ui->shopPopup->isOpen) ui->shopPopup->Close();
    if (ui->briefingPopup->isOpen) ui->briefingPopup->Close();
    ui->currencyCanvas->Hide();

    // Every page is set while it is out, and only then are those beyond what the player has reached put away.
    Set();
    ShowProperNumberOfEpisodes();
    // The routine waits for the end of the frame, so the scrolling happens once the pages are set
    // and the popup has been opened.
    StartRoutine(FocusOnEpisode());
    OfferPageToGamepad();
    Popup::Open();
    ToggleEpisodeAnimators(true);
}

void ChapterPopup::Set() {
    const std::string current = M::PP()->GetCurrentEpisodeId();
    const std::optional<frontend::EpisodeStep> step = frontend::FindEpisodeReadyToUnlock();
    // With a step from episode 4 to episode 5, the target is 5 while 4 may still be current.
    // Without a step the two are the same.
    const std::string target = step ? step->next : current;
    if (step && !M::PP()->GetRewardedEpisodeCrowns().contains(step->completed)) {
        // Must be raised before SettleAfterReward starts below, or that routine would not wait for
        // the reward. The reward itself begins when the opening animation ends.
        isCollectingRewardForCrowns = true;
        OnNextOpenAnimationFinish = {this, [this, step] { StartRoutine(GiveCrownReward(step->completed)); }};
    }

    for (const Handle<EpisodePanel>& panel : _episodePanels) {
        if (panel->GetId() != target) {
            // The current episode's panel is left alone when the target is another one, because
            // SettleAfterReward shrinks it with an animation after the reward.
            if (panel->GetId() != current) panel->Deselect();
        } else if (target == current || (C::IF_ENABLE_FREE_TO_PLAY && !M::PP()->isEpisodeUnlocked(target))) {
            // A target other than the current episode is selected here only with free-to-play
            // enabled and while it is still locked.
            panel->Select();
        }
        panel->CheckIfAlreadyUnlocked();
    }
    // Nothing needs shrinking when the current episode is itself the target.
    StartRoutine(SettleAfterReward(target == current ? nullptr : FindPanel(current)));
    for (const Handle<ChapterPanel>& panel : _chapterPanels)
        InitChapterPanel(panel, *PlayerProfile::GetChapterData(panel->GetId()));
}

Routine ChapterPopup::SettleAfterReward(Handle<EpisodePanel> toShrink) {
    co_await engine::While([this] { return isCollectingRewardForCrowns; });
    if (toShrink) toShrink->AnimateDeselect();
    for (const Handle<EpisodePanel>& panel : _episodePanels) panel->CheckReward();
}

void ChapterPopup::OnOpenAnimationFinish() {
    // Emptied before it is called, so that a scheduled reward runs for one opening only and a
    // callback set during the call is not lost.
    std::exchange(OnNextOpenAnimationFinish, nullptr)();
    // The pages' locks have settled by now.
    OfferPageToGamepad();
}

void ChapterPopup::OnPopupShow() {
    ToggleEpisodeAnimators(true);
    Popup::OnPopupShow();
}

void ChapterPopup::OnPopupClosed() {
    ToggleEpisodeAnimators(false);
    Popup::OnPopupClosed();
}

void ChapterPopup::OnClose() {
    Popup::OnClose();
    M::PP()->ForcedSave();
    if (C::IF_ENABLE_FREE_TO_PLAY) M::UI()->currencyCanvas->Show(true, true);
}

Routine ChapterPopup::GiveCrownReward(std::string episodeId) {
    // Checked again because Set looked before the opening animation, and the crowns of an episode
    // are paid once.
    if (!M::PP()->GetRewardedEpisodeCrowns().contains(episodeId)) {
        const std::string rewardId = "reward_crown_" + episodeId;
        const auto table = M::MM()->InGamePurchasesSheet();
        // Without the table or the row, the episode is still recorded as rewarded and the banner
        // still shows, but nothing is credited and an error is logged.
        const InGamePurchasesSheetData* reward = table ? table->rows.Find(rewardId) : nullptr;
        // Paid as it is recorded: the player may quit while the banner shows.
        M::PP()->AddRewardedEpisodeCrown(episodeId);
        if (reward) CreditCurrencies(*reward);

        co_await ShowCompletedBanner();
        if (reward) {
            // Only displays the content, as the currencies have been credited above.
            co_await ShowReward(reward->content);
        } else {
            DebugManager::LogError(
                "Tried to give reward for episode crowns, but couldn't find Economy Sheet Data with ID: " + rewardId);
        }
    }
    // Reached also when the reward had been given before. SettleAfterReward would wait forever if
    // any path left the flag raised.
    isCollectingRewardForCrowns = false;
}

Routine ChapterPopup::ShowCompletedBanner() {
    const auto scaleTo = [this](float scale) {
        engine::Tween::ScaleTo(this, _episodeCompletedPanel, Vec2(scale), kBannerScaleTime)
            .WithEase(engine::Ease::OutBack)
            .InRealTime();
    };
    _episodeCompletedPanel->SetActive(true);
    _episodeCompletedPanel->SetLocalScale({0, 0});
    scaleTo(1);
    co_await engine::Seconds(kEpisodeCompletedInfoShowtime);
    // Nobody waits for this tween: the routine ends as the banner starts to shrink, and the panel
    // stays active at zero scale.
    scaleTo(0);
}

Routine ChapterPopup::ShowReward(std::vector<std::string> content) {
    // Away from the map menu the popup is skipped, and GiveCrownReward goes straight on to lower
    // its flag.
    if (M::MM()->GetContentType() != ContentType::MapMenu) co_return;
    const Handle<RewardPopup> popup = M::UI()->rewardPopup;
    popup->Init(M::RewardManager()->DecodeContentToSprite(content), {});
    popup->Open(frontend::Translate("ui_reward_header"), "");
    M::UI()->currencyCanvas->Refresh();
    // Holds GiveCrownReward until the player closes the popup, so the panels settle only after
    // that.
    co_await engine::While([popup] { return popup->isOpen; });
}

void ChapterPopup::GoToEpisode(const std::string& episodeId) {
    _horizontalScrollSnap->RefreshPages();
    // An id that has no page leaves the view where it is.
    if (const auto page = _episodePages.find(episodeId); page != _episodePages.end())
        _horizontalScrollSnap->GoToScreen(page->second);
}

Routine ChapterPopup::FocusOnEpisode() {
    co_await engine::EndOfFrame();
    std::string episode = M::PP()->GetLastUnlockedEpisodeName();
    // Later wishes win over earlier ones, and the last unlocked episode serves when all are empty.
    // If the first names A, nothing waits to be unlocked and the tutorials name B, the view goes
    // to B. Both stored wishes are used up either way, so neither affects the next opening.
    for (const std::string& wish : {std::exchange(_episodeIDToMaximizeFor, ""), TryGetEpisodeIdToUnlock(),
                                    std::exchange(_episodeIDFromTutorialsToMaximizeFor, "")}) {
        if (!wish.empty()) episode = wish;
    }
    GoToEpisode(episode);
}

Routine ChapterPopup::FocusOnEpisodeByName(std::string episodeId, Action callback) {
    co_await engine::EndOfFrame();
    GoToEpisode(episodeId);
    // A fixed wait for the scroll to play out. The callback runs after it even if the episode had
    // no page to go to.
    co_await engine::Seconds(kFocusTime);
    callback();
}

void ChapterPopup::ActivateNextEpisode() {
    const Handle<EpisodePanel> current = FindPanel(M::PP()->GetCurrentEpisodeId());
    const Handle<EpisodePanel> next = PanelAfter(current);
    // A following panel is found only if the current one was, so this check covers both.
    if (!next) return;
    next->Select();
    current->Deselect();
    // Kept so that ReturnToLastEpisode can undo the switch. OnEpisodeChanged clears it once an
    // episode has really been entered.
    currentEpisodeOnChange = current->GetId();
    // An opening that is under way settles its own focus at the end of the frame.
    _episodeIDToMaximizeFor = next->GetId();
    GoToEpisode(next->GetId());
}

void ChapterPopup::ReturnToLastEpisode() {
    // Taking the id also clears it, so one ActivateNextEpisode is undone at most once.
    const Handle<EpisodePanel> last = FindPanel(std::exchange(currentEpisodeOnChange, ""));
    if (last) last->Select();
    if (const Handle<EpisodePanel> next = PanelAfter(last)) next->Deselect();
}

Handle<EpisodePanel> ChapterPopup::PanelAfter(const EpisodePanel* panel) const {
    const int index = engine::IndexOf(_episodePanels, panel);
    // Null for a panel that is not in the list and for the last one: of five panels, index 4 fails
    // because 4 + 1 is not below 5.
    return index >= 0 && index + 1 < engine::Count(_episodePanels) ? _episodePanels[index + 1] : nullptr;
}

void ChapterPopup::OnEpisodeClick(const std::shared_ptr<EpisodeData>& episodeData) {
    const std::string& id = episodeData->Id();
    // The player is already in this episode, so there is nothing to load or restate.
    if (id == M::PP()->GetCurrentEpisodeId()) return Close();
    if (!C::IF_LOAD_ASSETS_FROM_BUNDLES || M::PP()->IsEpisodeDownloaded(id)) return OnEpisodeChanged(id);
    // Although id is a reference, the capture copies the string, so the answer to the dialog does
    // not depend on episodeData still being alive.
    M::UI()->confirmationPopup->Open({this, [this, id] { StartRoutine(DownloadAndChange(id)); }},
                                     "ui_additional_content", "ui_download_content", "ui_ok");
}

Routine ChapterPopup::DownloadAndChange(std::string episodeId) {
    co_await M::AssetBundlesManager()->DownloadAssetBundlesForNonScene(episodeId, AssetBundlesProvider::RecordRef(),
                                                                       AssetBundlesProvider::RecordsRef(),
                                                                       DownloadVisualization::DownloadPopup);
    OnEpisodeChanged(episodeId);
}

void ChapterPopup::OnEpisodeChanged(std::string episodeId) {
    const Handle<UIManager> ui = M::UI();
    if (!M::PP()->IsEpisodeDownloaded(episodeId)) M::PP()->SetEpisodeDownloaded(episodeId);
    currentEpisodeOnChange.clear();
    frontend::EnterEpisode(episodeId);
    ui->mapMenu->UpdateEpisodeLabels();
    ui->currencyCanvas->SetEpisodesCrownsProgress();
    // Comes after EnterEpisode and picks the environment through ReferenceLevelOf, which reads the
    // player's progress from the profile.
    RestateMap(*ui->mapManager, episodeId);
    ui->navbarPopup->Refresh(true);

    if (const Handle<EpisodePanel> panel = FindPanel(episodeId)) panel->HandleEpisodeNotification(false);
    ui->mapMenu->HandleEpisodesNotification();
    Close();
    if (C::IF_ENABLE_FREE_TO_PLAY && !DownloadManager::NoConnectionDetected() &&
        M::MM()->GetContentType() == ContentType::MapMenu) {
        M::TimeManager()->DailyCheck();
    }
}

void ChapterPopup::OnEpisodeUnlocked(const std::string& episodeId) {
    const Handle<EpisodePanel> panel = FindPanel(episodeId);
    if (!panel) return;
    panel->Unlock();
    panel->AnimateSelect();
    // The first episode has no previous one, so unlocking it spends nothing.
    if (const std::shared_ptr<EpisodeData> previous = PlayerProfile::GetPreviousEpisodeData(episodeId)) {
        // Reading the profile counts the crowns anew from the latest unlocked episode on, so after a restart between
        // reaching this one and paying for it the previous episode's crowns are no longer held: spend what is.
        const int held = std::max(M::PP()->GetCompletedLevelObjectives(), 0);
        // Spends the smaller of the two numbers: with 20 crowns earned in the previous episode and
        // 12 held, 12 go; with 30 held, 20 go and 10 remain.
        M::PP()->SpendCompletedLevelObjectives(std::min(GetCrownsStatsForEpisode(previous->Id()).current, held));
        M::UI()->currencyCanvas->Refresh();
    }
    if (const Handle<EpisodePanel> next = PanelAfter(panel)) next->ShowCrownProgress();
}

void ChapterPopup::OnPreviousGameClick(const PreviouslyGameData& game) {
    M::UI()->previousGameInfoPopup->Open(game.AndroidGameStoreID(), game.DisplayDescription(), game.Icon());
}

frontend::Tally ChapterPopup::GetCrownsStatsForEpisode(const std::string& episodeId) {
    frontend::Tally crowns;
    // The profile fills both numbers through its arguments, the maximum before the current count,
    // so their order matters.
    M::PP()->GetCrownsCountForEpisode(episodeId, crowns.max, crowns.current);
    return crowns;
}

std::string ChapterPopup::TryGetEpisodeIdToUnlock() {
    for (const std::shared_ptr<EpisodeData>& episode : frontend::EpisodesInOrder()) {
        const std::string& id = episode->Id();
        // Finds the first episode, in order, that is unlocked but whose unlocking has not been
        // shown yet. FocusOnEpisode scrolls to it, and an empty result means that none is waiting.
        if (M::PP()->isEpisodeUnlocked(id) && !M::PP()->GetEpisodeAnimationUnlockPlayed().contains(id)) return id;
    }
    return "";
}
