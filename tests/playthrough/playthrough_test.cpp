#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"

#include "core/c.h"
#include "core/m.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/environment_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "support/game/player/level_player.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

/// Somebody who has just installed the game and plays it to the end, through input alone.
class Newcomer {
public:
    explicit Newcomer(Game& game) : _game(game), _player(game) {}

    void PlayUntil(const std::function<bool()>& isDone) {
        std::string level;
        double deadline = 0;
        while (!isDone()) {
            if (const std::string next = M::IsPPInitialized() ? NextLevel() : ""; deadline == 0 || next != level) {
                level = next;
                deadline = engine::Time::RealNow() + kLongestLevelSeconds;
            }
            if (engine::Time::RealNow() > deadline) {
                throw std::runtime_error(
                    fmt::format("stuck at {}; see {}", level,
                                _game.Screenshot(fmt::format("stuck_at_{}_{}", level,
                                                             C::IF_ENABLE_FREE_TO_PLAY ? "free" : "premium"))));
            }
            Step();
        }
    }

private:
    static constexpr float kLongestLevelSeconds = 600;
    static constexpr float kGlanceSeconds = 1;

    static std::string NextLevel() { return M::PP()->GetNextLevel(); }

    /// The sign that names the season counts as a popup, but asks nothing.
    static Handle<Popup> TopPopup() {
        Handle<Popup> top;
        for (const Handle<Popup>& popup : M::UI()->openPopups) {
            if (!popup.As<EnvironmentPopup>()) top = popup;
        }
        return top;
    }

    void Step() {
        const ContentType content = M::MM()->GetContentType();
        if (content == ContentType::SplashScreen || M::MM()->IsLoadingScene()) return _game.RunFrames(10);
        if (content != ContentType::MainMenu && content != ContentType::MapMenu) return _player.Step();

        _game.RunSeconds(kGlanceSeconds);
        if (M::MM()->GetContentType() != content || M::MM()->IsLoadingScene() || _player.ObeyTutorial()) return;
        const Handle<Popup> top = TopPopup();
        if (const auto name = top.As<NewProfilePopup>()) return GiveName(*name);
        if (top.As<BriefingPopup>()) return void(Tap(top->GetObject()->FindDescendant("Start")));
        if (const auto chapters = top.As<ChapterPopup>()) return ChooseEpisode(*chapters);
        if (const auto bar = top.As<NavbarPopup>()) return ChooseLevel(*bar);
        if (top) return _player.Step();
        if (content == ContentType::MainMenu) return void(Tap(engine::FindByName("Play")));
        TapCurrentMarker();
    }

    bool Tap(engine::Object* object) { return object && _finger.Tap(object); }
    bool TapField(engine::Component& owner, std::string_view field) {
        const Handle<engine::Button> button = *owner.FindField(field).As<Handle<engine::Button>>();
        return button && Tap(button->GetObject());
    }

    void GiveName(NewProfilePopup& popup) {
        if (!Tap(popup.nameInput->GetObject())) return;
        _game.Type("Alice");
        Tap(popup.acceptButton->GetObject());
    }

    void TapCurrentMarker() {
        for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
            if (marker->IsCurrent() && Tap(marker->GetLocationMarkerButton()->GetObject())) return;
        }
    }

    void ChooseLevel(NavbarPopup& bar) {
        const Handle<LevelButton> button = bar.GetLevelButton(NextLevel());
        if (!button) return void(TapField(bar, "chaptersButton"));
        if (!Tap(button->GetObject())) SwipeTowards(*bar.HorizontalScrollSnap(), *button);
    }

    void ChooseEpisode(ChapterPopup& chapters) {
        for (const Handle<EpisodePanel>& panel : chapters.EpisodePanels()) {
            if (panel->GetId() != PlayerProfile::GetEpisodeIdFromLevelName(NextLevel())) continue;
            if (TapField(*panel, "unlockButton") || TapField(*panel, "chapterButton")) return;
            SwipeTowards(*chapters.HorizontalScrollSnap(), *panel);
        }
    }

    void SwipeTowards(engine::Component& pages, engine::Component& wanted) {
        constexpr float kSwipePixels = 400;
        const Vec2 middle = Harness::ScreenPointOf(pages.GetObject());
        const float offset = Harness::ScreenPointOf(wanted.GetObject()).x - middle.x;
        if (std::abs(offset) > kSwipePixels) _game.Drag(middle, middle - Vec2(std::copysign(kSwipePixels, offset), 0));
    }

    Game& _game;
    LevelPlayer _player;
    Finger _finger{_game, 0.5f};
};

class Playthrough : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, Playthrough, kBothEditions, testing::PrintToStringParamName());

TEST_P(Playthrough, ANewcomerReachesTheCreditsWithRestartsInBetween) {
    Game game({.edition = GetParam(), .showSplash = true, .askConsent = true});
    for (const char* level : {"1_2", "2_1", "2_5", "3_4"}) {
        Newcomer(game).PlayUntil([&] {
            const bool isOnMap = M::MM()->GetContentType() == ContentType::MapMenu && !M::MM()->IsLoadingScene();
            return isOnMap && M::PP()->GetNextLevel() == level;
        });
        EXPECT_THAT(game.TakeProblems(), testing::IsEmpty()) << "before " << level;
        game.Restart();
    }
    Newcomer(game).PlayUntil([] { return M::MM()->GetContentType() == ContentType::CutsceneCredits; });
    game.RunUntilContent(ContentType::MainMenu);

    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
    EXPECT_THAT(game.DiagnosticLog(), testing::Contains(testing::HasSubstr("Credits Finished")));
    EXPECT_TRUE(M::PP()->GetLevelData("3_8")->completed);
}

}  // namespace
