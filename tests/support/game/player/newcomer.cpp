/*
 * Plays the game from title to map and through its levels by taps, drags and keys, as a loop of
 * small steps. PlayUntil repeats Step until its condition holds, and each Step looks afresh at the
 * content type and the front popup before it picks a handler. Inside a level the work goes to the
 * LevelPlayer; in the menus the handlers here follow the profile's next level from marker to level
 * bar to briefing. A tap that fails is no error, since the next step looks again. Only the flags
 * for the one-time habits carry over between steps.
 */
#include "support/game/player/newcomer.h"

#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"

#include "core/c.h"
#include "core/m.h"
#include "economy/boosters/booster_object.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/environment_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/map_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "frontend/settings/settings_popup.h"
#include "goals/achievements/story_posters.h"
#include "goals/collectibles/collectibles_menu.h"
#include "level/flow/level_manager.h"
#include "level/flow/timeline/timeline.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "publisher/service_overlay.h"
#include "ui/input/input_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

// Real seconds allowed while the profile's next level stays the same, menus and loading included.
constexpr float kLongestLevelSeconds = 600;
constexpr float kGlanceSeconds = 1;

std::string NextLevel() { return M::PP()->GetNextLevel(); }

/// The sign that names the season counts as a popup, but asks nothing.
Handle<Popup> TopPopup() {
    return FrontPopup([](const Popup& popup) { return dynamic_cast<const EnvironmentPopup*>(&popup) != nullptr; });
}

// Describes the state for the error message. The script row counts from 1, so 0 means that no
// script is running.
std::string Situation() {
    const Handle<Timeline> script = M::LM()->currentTimeline;
    return fmt::format("{}, time scale {}, popup {}, script row {}, control {}",
                       engine::EnumName(M::MM()->GetContentType()), engine::Time::Scale(),
                       TopPopup() ? TopPopup()->Name() : "none", script ? script->CurrentEventIndex() + 1 : 0,
                       M::IN()->controlAllowed);
}

}  // namespace

bool Newcomer::IsOnMap() { return M::MM()->GetContentType() == ContentType::MapMenu && !M::MM()->IsLoadingScene(); }

// Declines whatever question is up, and returns false when there is none or the tap did not land,
// so that callers can go on to something else.
bool Newcomer::GiveUp() {
    // The question may stand behind a lesson's tap to continue; it is still the one to answer. A message with a single
    // button is answered by that button.
    const Handle<Popup> top = TopPopup();
    Handle<ConfirmationPopup> question = top.As<ConfirmationPopup>();
    if (!question && M::UI()->confirmationPopup->isOpen) question = M::UI()->confirmationPopup;
    if (question) {
        const Handle<engine::Button> answer =
            question->declineButton->GetObject()->IsActive() ? question->declineButton : question->confirmButton;
        return Tap(answer->GetObject());
    }
    // The payment popup is no ConfirmationPopup, so it is recognised by name and left by its
    // Cancel object.
    return top && top->Name() == "PaymentPopup" && Tap(top->GetObject()->FindDescendant("Cancel"));
}

// The time limit applies to each level and not to the whole run, so a long playthrough passes as
// long as it keeps advancing. The condition is checked before the first step, so nothing is tapped
// if it already holds.
void Newcomer::PlayUntil(const std::function<bool()>& isDone) {
    std::string level;
    double deadline = 0;
    while (!isDone()) {
        // Before the profile exists the level counts as empty. A changed next level renews the
        // deadline: set at second 100 it is 700, and progress at second 650 moves it to 1250.
        if (const std::string next = M::IsPPInitialized() ? NextLevel() : ""; deadline == 0 || next != level) {
            level = next;
            deadline = engine::Time::RealNow() + kLongestLevelSeconds;
        }
        if (engine::Time::RealNow() > deadline) {
            throw std::runtime_error(
                fmt::format("stuck at {} ({}); see {}", level, Situation(),
                            _game.Screenshot(
                                fmt::format("stuck_at_{}_{}", level, C::IF_ENABLE_FREE_TO_PLAY ? "free" : "premium"))));
        }
        Step();
    }
}

// Takes the first case that applies, so the order matters: loading, then a covering page, then the
// side rooms, then a level, then the menus.
void Newcomer::Step() {
    const ContentType content = M::MM()->GetContentType();
    if (content == ContentType::SplashScreen || M::MM()->IsLoadingScene()) return _game.RunFrames(10);
    // A page of the publisher's covers everything until it is closed.
    if (const auto page = engine::FindOfType<ServiceOverlay>()) {
        return void(Tap(page->GetObject()->FindDescendant("CloseOverlay")));
    }
    if (content == ContentType::Collectibles || content == ContentType::StoryAchievements) return LeaveRoom();
    if (content != ContentType::MainMenu && content != ContentType::MapMenu) {
        // The menu may stand under a lesson's tap to continue: it takes the taps until its close button shuts it (the
        // back key would ask to leave the level).
        if (GiveUp()) return;
        if (LeaveTheShift()) return;
        // A half-open menu counts too, so that the level player does not start tapping while it is
        // still moving.
        if (const Handle<SettingsPopup> menu = M::UI()->settingsPopup; menu->isOpen || menu->IsHalfOpen()) {
            for (const auto& close : menu->closeButton) {
                if (close && close->IsInteractable() && Tap(close->GetObject())) return;
            }
            return Dismiss(*menu);
        }
        _player.Step();
        return;
    }

    _sawTheMap |= content == ContentType::MapMenu;
    _game.RunSeconds(kGlanceSeconds);
    // The glance lets a second of the game pass, in which the screen may have changed; what was
    // read before it is then stale and the step ends. A tutorial comes before any choice of the
    // newcomer's own.
    if (M::MM()->GetContentType() != content || M::MM()->IsLoadingScene() || _player.ObeyTutorial()) return;
    const Handle<Popup> top = TopPopup();
    if (const auto name = top.As<NewProfilePopup>()) return GiveName(*name);
    if (const auto briefing = top.As<BriefingPopup>()) return Start(*briefing);
    if (const auto chapters = top.As<ChapterPopup>()) return ChooseEpisode(*chapters);
    // The level bar that stands open on the map leaves the chapters' button free.
    if (content == ContentType::MapMenu && (!top || top.As<NavbarPopup>()) && LookAtTheChapters()) return;
    if (const auto bar = top.As<NavbarPopup>()) return ChooseLevel(*bar);
    if (top) return Dismiss(*top);
    if (content == ContentType::MainMenu) return void(Tap(engine::FindByName("Play")));
    TapCurrentMarker();
}

// Waits for 20 game seconds after the first working moment, then goes through the menu, its map
// button and the confirmation in a single step. The clock is not reset by a popup or a pause in
// control: work first seen at 50 allows leaving from 70 on.
bool Newcomer::LeaveTheShift() {
    constexpr float kSecondsIntoTheShift = 20;
    const Handle<Timeline> script = M::LM()->currentTimeline;
    const bool working = script && script->type == TimelineType::Gameplay && M::IN()->controlAllowed;
    if (!_habits.leavesAShift || _leftAShift || !_sawTheMap || !working || TopPopup()) return false;
    if (_workingSince == 0) _workingSince = engine::Time::Now();
    if (engine::Time::Now() < _workingSince + kSecondsIntoTheShift) return false;
    // Set before the taps, so the habit gets one attempt even if a tap fails. Step then carries
    // on, and closes the settings menu if it was left open.
    _leftAShift = true;
    const Handle<HUD> hud = M::UI()->gamePlayMenu->currentHUD;
    if (!hud || !Tap(hud->menuButton->GetObject())) return false;
    _game.RunSeconds(kGlanceSeconds);
    if (!Tap(M::UI()->settingsPopup->mapButton->GetObject())) return false;
    _game.RunSeconds(kGlanceSeconds);
    return Tap(M::UI()->confirmationPopup->confirmButton->GetObject());
}

bool Newcomer::LookAtTheChapters() {
    if (!_habits.looksAtTheChapters || _lookedAtTheChapters) return false;
    const std::string episode = PlayerProfile::GetEpisodeIdFromLevelName(NextLevel());
    const std::vector<std::string> levels = PlayerProfile::GetEpisodeLevels(episode);
    // Under way means that the next level is in episode 1 but is not its first: with levels A, B
    // and C, it holds for B and C.
    const bool underWay =
        PlayerProfile::GetEpisodeNumberFromName(episode) == 1 && !levels.empty() && NextLevel() != levels.front();
    const Handle<engine::Button> chapters = M::UI()->mapMenu->ChaptersButton();
    if (!underWay || !chapters || !chapters->GetObject()->IsActive()) return false;
    // Marked as done only when the tap landed, so a failed one is tried again on a later step.
    _lookedAtTheChapters = Tap(chapters->GetObject());
    return _lookedAtTheChapters;
}

bool Newcomer::Tap(engine::Object* object) { return object && _finger.Tap(object); }
// Reaches a button through the component's field of that name. The field must exist and be a
// button handle, as the lookup is dereferenced directly; an empty handle just gives false.
bool Newcomer::TapField(engine::Component& owner, std::string_view field) {
    const Handle<engine::Button> button = *owner.FindField(field).As<Handle<engine::Button>>();
    return button && Tap(button->GetObject());
}

// Closes one layer per step: a popup first, then the posters, then the room itself.
void Newcomer::LeaveRoom() {
    if (TopPopup()) return Dismiss(*TopPopup());
    _game.RunSeconds(kGlanceSeconds);
    for (const Handle<StoryAchievementsMenu>& posters : engine::FindAllOfType<StoryAchievementsMenu>()) {
        if (Tap(posters->backButton->GetObject())) return;
    }
    for (const Handle<CollectiblesMenu>& room : engine::FindAllOfType<CollectiblesMenu>()) {
        if (Tap(room->mapButton->GetObject())) return;
    }
}

void Newcomer::Start(BriefingPopup& briefing) {
    // Tapping the selected booster ends the step without starting. Once the selection reads empty,
    // a later step goes on to Start; the same happens at once if the briefing offers no button for
    // it.
    if (const std::string& booster = briefing.SelectedBooster(); _habits.keepsBoosters && !booster.empty()) {
        if (const Handle<BoosterObject> button = briefing.OfferedBooster(booster))
            return void(Tap(button->GetObject()));
    }
    Tap(briefing.GetObject()->FindDescendant("Start"));
}

// Three popups are left to the level player's own handling. Others are declined if they ask
// something, and get the Escape key if not.
void Newcomer::Dismiss(Popup& popup) {
    const std::string name = popup.Name();
    if (name == "PrivacyPolicyPopup" || name == "RewardPopup" || name == "DailyRewardPopup") return _player.Step();
    if (!GiveUp()) _game.PressKey(engine::Key::Escape);
}

void Newcomer::GiveName(NewProfilePopup& popup) {
    // The tap on the input has to come first, and without it nothing is typed or accepted.
    if (!Tap(popup.nameInput->GetObject())) return;
    _game.Type("Alice");
    Tap(popup.acceptButton->GetObject());
}

void Newcomer::TapCurrentMarker() {
    for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
        if (marker->IsCurrent() && Tap(marker->GetLocationMarkerButton()->GetObject())) return;
    }
}

// Without a button for the next level in this bar, the way leads through the chapters. A button
// that cannot be tapped is swiped towards, and tapped on a later step.
void Newcomer::ChooseLevel(NavbarPopup& bar) {
    const Handle<LevelButton> button = bar.GetLevelButton(NextLevel());
    if (!button) return void(Tap(M::UI()->mapMenu.object->FindDescendant("Chapters")));
    if (!Tap(button->GetObject())) SwipeTowards(*bar.HorizontalScrollSnap(), *button);
}

void Newcomer::ChooseEpisode(ChapterPopup& chapters) {
    for (const Handle<EpisodePanel>& panel : chapters.EpisodePanels()) {
        if (panel->GetId() != PlayerProfile::GetEpisodeIdFromLevelName(NextLevel())) continue;
        // Unlocking is tried before opening; if neither button takes the tap, the panel is brought
        // nearer.
        if (TapField(*panel, "unlockButton") || TapField(*panel, "chapterButton")) return;
        SwipeTowards(*chapters.HorizontalScrollSnap(), *panel);
    }
}

// Drags against the offset, by a fixed 400 pixels at most once per call. With the middle at x 960
// and the target at 1500, the offset is 540 and the drag runs from 960 to 560. A target at 1200 is
// only 240 away, so nothing moves.
void Newcomer::SwipeTowards(engine::Component& pages, engine::Component& wanted) {
    constexpr float kSwipePixels = 400;
    const Vec2 middle = Harness::ScreenPointOf(pages.GetObject());
    const float offset = Harness::ScreenPointOf(wanted.GetObject()).x - middle.x;
    if (std::abs(offset) > kSwipePixels) _game.Drag(middle, middle - Vec2(std::copysign(kSwipePixels, offset), 0));
}
