/*
 * Runs the map screen's buttons, badges, episode title and the place where a pad starts. Start
 * binds the click actions and listens for marker changes; Enable, each time the map comes on, sets
 * which buttons show, then the pad start, the badges and the labels. What shows is worked out
 * afresh from the profile in M::PP() and the flags in C. The pad start is looked for at once and
 * again a frame later, with _offerStart keeping one such late search pending at a time.
 */
#include "frontend/menus/map_menu.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/config/chapter_data.h"
#include "data/download/download_manager.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/extras/level_popup.h"
#include "frontend/extras/scene_preview_popup.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/level_menu_environment.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/screen_helpers.h"
#include "frontend/settings/settings_popup.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/daily/daily_reward_popup.h"
#include "goals/daily/daily_tasks_manager.h"
#include "goals/daily/daily_tasks_popup.h"
#include "goals/journal/story_journal_popup.h"
#include "profile/player_profile.h"
#include "profile/time_manager.h"
#include "ui/input/input_manager.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/notices.h"
#include "ui/ui_manager.h"

using frontend::SetClickAction;
using frontend::SetShown;

namespace {

// With the flag off the profile is not asked at all. An empty list hides the button in ShowButtons
// and makes HandleAchievementNotification leave the badge alone.
bool HasAnyAchievement() { return C::IF_ENABLE_ACHIEVEMENTS && !M::PP()->GetUnlockedAchievements(true).empty(); }

// A profile without levels gives false, which keeps both the level list and the scene preview
// buttons hidden.
bool HasFinishedALevel() {
    return std::ranges::any_of(M::PP()->GetLevels(), [](const auto& entry) { return entry.second->completed; });
}

// A required level with no record in the profile counts as met; one that has a record must be
// completed.
bool AreCollectiblesOpen() {
    const auto required = M::PP()->GetLevelData(C::COLLECTIBLES_REQUIRED_LEVEL);
    return C::IF_ENABLE_COLLECTIBLES && (!required || required->completed);
}

// The badge given wins, and the one on the button is looked up only when that is null. With
// neither there is nothing to do, so callers may pass an empty optional field.
void SetBadge(const engine::Button* button, Notification* badge, bool on) {
    if (!badge && button) badge = button->GetComponent<Notification>();
    if (!badge) return;
    if (on) {
        badge->StartNotification();
    } else {
        badge->StopNotification();
    }
}

}  // namespace

// The keys carry no leading underscore even where the member does. They are plain text, so
// renaming a member does not rename its key.
void MapMenu::Describe(engine::Fields& fields) {
    Menu::Describe(fields);
    fields("currentEnviroName", currentEnviroName);
    fields("achievementsButton", achievementsButton);
    fields("chaptersButton", _chaptersButton);
    fields("buttonsGroup", _buttonsGroup);
    fields("mainMenuButton", mainMenuButton);
    fields("collectiblesButton", collectiblesButton);
    fields("backButton", _backButton);
    fields("mainShopButton", _mainShopButton);
    fields("storyJournalButton", _storyJournalButton);
    fields("chapterTitlePanelButton", _chapterTitlePanelButton, engine::optional);
    fields("multiplayerAdds", multiplayerAdds, engine::optional);
    fields("plusMinusSwitchIcon", plusMinusSwitchIcon, engine::optional);
    fields("episodeTitleText", episodeTitleText);
    fields("episodeSubtitleText", episodeSubtitleText, engine::optional);
    fields("achievementsNotification", _achievementsNotification, engine::optional);
    fields("collectiblesNotification", _collectiblesNotification, engine::optional);
    fields("chapterNotification", _chapterNotification, engine::optional);
    fields("dailyTasksButton", _dailyTasksButton);
    fields("tutorialObjectsParent", _tutorialObjectsParent);
    fields("levelListButton", _levelListButton, engine::optional);
    fields("scenePreviewButton", _scenePreviewButton, engine::optional);
}

// Finds the start in two steps, the level bar first and the markers second. It ends without
// touching StartSlot or the selection when neither has a button that can be selected.
void MapMenu::OfferStartToGamepad() {
    if (!PlayerController::IfUseController()) return;
    // Gives null for a null owner, for an owner without a SelectableObject, and for one that this
    // menu does not hold or that cannot be selected now. The lookups below can therefore pass
    // their results straight in.
    const auto offered = [this](engine::Component* owner) -> Handle<SelectableObject> {
        const auto selectable = owner ? owner->GetComponent<SelectableObject>() : nullptr;
        return selectable && HasSelectableObject(selectable) && selectable->CanBeSelected() ? selectable : nullptr;
    };
    const Handle<NavbarPopup> bar = M::UI()->navbarPopup.GetHandle();
    Handle<SelectableObject> start = bar ? offered(bar->GetLevelButton(M::PP()->GetNextLevel())) : nullptr;
    // Taken before the marker search, so it is true only for a start found on the bar. That also
    // means bar is not null wherever onBar holds.
    const bool onBar = start;
    if (!start) {
        for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
            // A current marker whose button cannot be selected yet does not end the search; the
            // loop goes on to the others.
            if (marker->IsCurrent()) start = offered(marker->GetLocationMarkerButton());
            if (start) break;
        }
    }
    if (!start) return;
    // Stored even while another view is in front; only the live selection below depends on this
    // menu being the current view.
    StartSlot = start;

    const auto& controllers = M::IN()->GetAllControllers();
    if (M::IN()->CurrentView() != this || controllers.empty()) return;
    const Handle<SelectableObject> selected = controllers.front()->CurSelectedObject();
    // With the pad on a marker and the next level's button offered on the bar, onBar is true and
    // the marker lies outside the bar, so the selection moves. Had the start come from a marker, a
    // choice that can still be selected would stay.
    const bool keeps = selected && HasSelectableObject(selected) && selected->CanBeSelected() &&
                       (!onBar || selected->GetObject()->IsWithin(bar->GetObject()));
    if (!keeps) M::IN()->SetSelectableObject(0, start);
}

Routine MapMenu::OfferStartOnNextFrame() {
    co_await engine::NextFrame();
    OfferStartToGamepad();
}

void MapMenu::Start() {
    // A marker tells of its new state before it takes it, and before its button shows: the start is looked for once
    // the markers have settled.
    M::EM()->LocationMarkerStateShown.Subscribe(this, [this](LocationMarker*) {
        // Ten markers reporting in one frame lead to one search, because the first report starts
        // the routine and the other nine find it running.
        if (!_offerStart.IsRunning()) _offerStart = StartRoutine(OfferStartOnNextFrame());
    });
    if (C::IF_ENABLE_FREE_TO_PLAY) BindFreeToPlayButtons();
    SetClickAction(mainMenuButton, this, [] { M::UI()->settingsPopup->Open(); });
    // The present content type is read when the button is clicked, not when the action is bound.
    SetClickAction(_backButton, this, [] { M::MM()->PlayContent(ContentType::MainMenu, M::MM()->GetContentType()); });
    SetClickAction(collectiblesButton, this, &MapMenu::OnCollectiblesClick);
    SetClickAction(achievementsButton, this, &MapMenu::OnAchievementsClick);
    SetClickAction(_storyJournalButton, this, [] { M::UI()->storyJournalPopup->Open("all"); });
    SetClickAction(_levelListButton, this, [] { M::UI()->levelPopup->Open(); });
    SetClickAction(_scenePreviewButton, this, [] { M::UI()->scenePreviewPopup->Open(); });
}

void MapMenu::BindFreeToPlayButtons() {
    const auto openChapters = [] { M::UI()->chapterPopup->Open(); };
    SetClickAction(_chapterTitlePanelButton, this, openChapters);
    SetClickAction(_chaptersButton, this, openChapters);
    SetClickAction(_mainShopButton, this, [] { M::UI()->shopPopup->OpenBoostersTab(); });
    SetClickAction(_dailyTasksButton, this, [] { M::UI()->dailyTasksPopup->Open(); });
}

void MapMenu::OnCollectiblesClick() {
    M::MM()->PlayContent(ContentType::Collectibles, ContentType::MapMenu);
    StopNotification(collectiblesButton, _collectiblesNotification);
}

// The button works as a switch, and the badge stops on closing as well as on opening. It comes
// back at the next Enable if unlocked achievements still outnumber the seen ones.
void MapMenu::OnAchievementsClick() {
    Popup& popup = *M::UI()->achievementsPopup;
    if (popup.isOpen) {
        popup.Close();
    } else {
        popup.Open();
    }
    StopNotification(achievementsButton, _achievementsNotification);
}

void MapMenu::Init() {
    Menu::Init();
    M::UI()->briefingPopup->Init();
    M::UI()->navbarPopup->Refresh(false);
    M::UI()->chapterPopup->Init();
    SetShown(plusMinusSwitchIcon, false);
    // The daily check needs all three: free to play, the map as the present content, and no
    // missing connection detected.
    if (C::IF_ENABLE_FREE_TO_PLAY && M::MM()->GetContentType() == ContentType::MapMenu &&
        !DownloadManager::NoConnectionDetected()) {
        M::TimeManager()->DailyCheck();
    }
}

void MapMenu::Enable() {
    const Handle<UIManager> ui = M::UI();
    ShowButtons();
    if (ui->journalPopup) ui->journalPopup->Close(true);
    ui->briefingPopup->Close(true);
    Menu::Enable();
    // This first search serves what can be selected already; the one below catches markers that
    // settle later.
    OfferStartToGamepad();
    // The markers take their states as the map comes on.
    if (!_offerStart.IsRunning()) _offerStart = StartRoutine(OfferStartOnNextFrame());
    HandleNotifications();
    // After a level the current episode is kept; from any other content it goes back to the
    // episode of the next level. This must come before UpdateEpisodeLabels, which reads the
    // current episode.
    if (!C::IF_ENABLE_FREE_TO_PLAY && M::MM()->GetSourceContentType() != ContentType::GamePlay) RefreshCurrentEpisode();
    UpdateEpisodeLabels();

    if (C::IF_ENABLE_FREE_TO_PLAY) {
        // The second argument turns false while the daily reward popup is open; without such a
        // popup it is true.
        ui->currencyCanvas->Show(true, !(ui->dailyRewardPopup && ui->dailyRewardPopup->isOpen));
        ui->currencyCanvas->SetEpisodesCrownsProgress();
    } else {
        ui->currencyCanvas->Hide();
        SetShown(episodeSubtitleText, false);
    }
}

void MapMenu::Disable(Action onFinish) {
    Menu::Disable(std::move(onFinish));
    M::UI()->currencyCanvas->Hide();
}

// Chapters and shop show only in free to play, the story journal only outside it. For example,
// multiplayer outside free to play shows the journal and multiplayerAdds but hides achievements,
// collectibles and scene preview. The daily tasks manager is asked only in free to play.
void MapMenu::ShowButtons() {
    const bool freeToPlay = C::IF_ENABLE_FREE_TO_PLAY;
    const bool singlePlayer = M::MM()->GameplayType == GameplayType::Singleplayer;
    SetShown(achievementsButton, singlePlayer && HasAnyAchievement());
    SetShown(collectiblesButton, singlePlayer && !freeToPlay && AreCollectiblesOpen());
    SetShown(_chaptersButton, freeToPlay);
    SetShown(_storyJournalButton, !freeToPlay);
    SetShown(_mainShopButton, freeToPlay);
    SetShown(_dailyTasksButton, freeToPlay && M::DailyTasksManager()->DailyTasksUnlocked());
    SetShown(multiplayerAdds, !singlePlayer);
    SetShown(_levelListButton, HasFinishedALevel());
    SetShown(_scenePreviewButton, singlePlayer && C::IF_ENABLE_SCENE_PREVIEW && HasFinishedALevel());
}

void MapMenu::HandleNotifications() {
    HandleAchievementNotification();
    HandleCollectiblesNotification();
    HandleEpisodesNotification();
}

// Five unlocked and three seen turn the badge on; five and five turn it off.
void MapMenu::HandleAchievementNotification() {
    if (!HasAnyAchievement()) return;
    SetBadge(achievementsButton, _achievementsNotification,
             M::PP()->GetUnlockedAchievements(false).size() > M::PP()->GetSeenAchievements(false).size());
}

// The badge is on from the exact price upwards: with a cheapest price of 50, a balance of 50
// lights it and 49 does not.
void MapMenu::HandleCollectiblesNotification() {
    if (!AreCollectiblesOpen()) return;
    SetBadge(collectiblesButton, _collectiblesNotification,
             M::PP()->GetPremiumCurrency() >= M::PP()->GetCheapestCollectiblePrice());
}

void MapMenu::HandleEpisodesNotification() {
    if (!C::IF_ENABLE_FREE_TO_PLAY) return;
    const auto step = frontend::FindEpisodeReadyToUnlock();
    // A step that leads to the episode already current does not count, so the badge then depends
    // on the chapter popup's own notifications.
    const bool anotherIsReady = step && step->next != M::PP()->GetCurrentEpisodeId();
    SetBadge(_chaptersButton, _chapterNotification,
             anotherIsReady || M::UI()->chapterPopup->IsNotificationOnAnyEpisode());
}

void MapMenu::StopNotification(engine::Button* button, Notification* notification) {
    SetBadge(button, notification, false);
}

// An episode without data gets an empty title, so the previous episode's name does not stay on the
// screen.
void MapMenu::UpdateEpisodeLabels() {
    const std::shared_ptr<EpisodeData> episode = PlayerProfile::GetEpisodeData(M::PP()->GetCurrentEpisodeId());
    frontend::ShowTranslation(episodeTitleText, episode ? episode->DisplayName() : "");
}

void MapMenu::RefreshCurrentEpisode() {
    M::PP()->SetCurrentEpisode(PlayerProfile::GetEpisodeIdFromLevelName(M::PP()->GetNextLevel()));
}

// The object is looked up by name at each call, so the result follows currentEnviroName. An empty
// name gives null without a search.
Handle<LevelMenuEnvironment> MapMenu::GetCurrentEnviro() const {
    const Handle<engine::Object> object = currentEnviroName.empty() ? nullptr : engine::FindByName(currentEnviroName);
    return object ? object->GetComponent<LevelMenuEnvironment>() : nullptr;
}
