/*
 * Checks front-end parts on their own, from plain calculations up to components that run on
 * simulated time. The lives refill and the level bar's layout are called directly, while the other
 * tests share a fixture that puts the global settings back around each of them and move time on
 * with RunSeconds or RunFrames. The page strip's fixture adds a scrolling strip and writes its
 * events down as strings, so a test can compare a whole sequence, order included.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "engine/host/headless_host.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_rect.h"

#include "app/register_components.h"
#include "core/c.h"
#include "core/main_manager.h"
#include "frontend/level_bar/level_bar_layout.h"
#include "frontend/map/environment_popup.h"
#include "frontend/map/level_menu_environment.h"
#include "frontend/menus/lives_refill.h"
#include "frontend/menus/loading_menu.h"
#include "frontend/menus/splash_screen_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "support/runtime_test.h"

namespace {

TEST(LivesRefill, WholePeriodsEarnLivesUpToTheLimit) {
    struct Case {
        int lives, minutesElapsed, earned;
        std::optional<int> minutesToNext;
    };
    // The limit is 5 lives and a period lasts 20 minutes. From 2 lives, 47 minutes hold two whole
    // periods, and the 7 minutes over are not credited, so the next life is a full 20 away. With
    // nothing earned the time does count: 5 minutes leave 15. From 3 lives, 100 minutes would make
    // five periods, but the limit allows 2.
    const Case cases[] = {{2, 47, 2, 20}, {3, 100, 2, {}}, {4, 20, 1, {}},
                          {4, 5, 0, 15},  {5, 99, 0, {}},  {7, 0, 0, {}}};
    for (const Case& each : cases) {
        const auto refill = LivesRefill::Compute(each.lives, 5, 20, engine::TimeSpan::FromMinutes(each.minutesElapsed));
        SCOPED_TRACE(fmt::format("{} lives after {} minutes", each.lives, each.minutesElapsed));
        EXPECT_EQ(refill.livesEarned, each.earned);
        // An empty time to the next life means that the lives are at or above the limit, and it
        // must stay distinct from zero minutes.
        EXPECT_EQ(refill.timeToNextLife ? std::optional(refill.timeToNextLife->Minutes()) : std::nullopt,
                  each.minutesToNext);
    }
}

TEST(LevelBarLayout, APageBelongsToTheFirstRowThatNamesIt) {
    LevelBarLayout layout;
    layout.Add({.navbar = "nb2", .map = "inn", .levels = {"3_1", "3_2", "3_3", "3_4", "3_5"}});
    layout.Add({.navbar = "nb1", .map = "cafe", .levels = {"1_1", "1_2", "1_3", "1_4", "1_5"}});
    // This row names no page of its own. Its level ends up last on page 0, which still belongs to
    // the cafe, and no third page appears.
    layout.Add({.navbar = "?", .map = "tailor", .levels = {"2_1"}});
    EXPECT_EQ(layout.LocationOf(0), "cafe");
    EXPECT_EQ(layout.LocationOf(1), "inn");
    EXPECT_EQ(layout.LocationOf(2), "");
    EXPECT_EQ(layout.Pages().at(0).levels.back(), "2_1");
    EXPECT_EQ(layout.FirstPageWith([](const std::string& level) { return level.ends_with("_5"); }), 0);
}

// Settings in C and flags in MainManager are static and outlive a test, so whatever a test changes
// in them is put back here when it ends.
class FrontEndParts : public RuntimeTest {
protected:
    FrontEndParts() { C::ResetToDefaults(); }
    ~FrontEndParts() override {
        C::ResetToDefaults();
        MainManager::ResetToDefaults();
    }
};

TEST_F(FrontEndParts, TheLoadingBarTakesTheMinimumTimeAfterLoadingHasEnded) {
    C::LOADING_SCREEN_MIN_TIME = 3;
    const auto menu = Make<LoadingMenu>();
    menu->progressBar = Make<engine::Image>();
    menu->ResetProgressBar();
    RunSeconds(1);
    EXPECT_EQ(menu->progressBar->fillAmount, 0);

    menu->SetProgress(0.5f);
    RunSeconds(30);
    EXPECT_NEAR(menu->progressBar->fillAmount, 0.5f, 0.01f);
    // A progress above 1 is accepted. The bar still takes its 3 seconds from here: in progress at
    // 2.9, done at 3.1, and resting at 0.99.
    menu->SetProgress(7);
    RunSeconds(2.9f);
    EXPECT_TRUE(menu->LoadingBarInProgress());
    RunSeconds(0.2f);
    EXPECT_FALSE(menu->LoadingBarInProgress());
    EXPECT_FLOAT_EQ(menu->progressBar->fillAmount, 0.99f);

    // A popup that pauses the game while a level loads does not hold the loading up.
    engine::Time::SetScale(0);
    menu->ResetProgressBar();
    menu->SetProgress(1);
    RunSeconds(3.1f);
    EXPECT_FALSE(menu->LoadingBarInProgress());
    // The time scale is global, so it goes back to normal before the next test runs.
    engine::Time::SetScale(1);
}

TEST_F(FrontEndParts, TheSplashWaitsASecondThenFadesInHoldsAndFadesOutItsPicture) {
    RegisterGameComponents(engine::Service<engine::Registry>());
    engine::Scenes::Load("splash");
    const auto pictures = engine::FindOfType<engine::CanvasGroup>();
    // The clock of one picture: at 0.95 s it still waits, at 1.4 s it is 0.4 s into a fade of 0.8
    // s and so half visible, at 2.6 s it is held, at 3.5 s it fades out, and by 3.65 s the splash
    // is over.
    RunSeconds(0.95f);
    EXPECT_EQ(pictures->alpha, 0);
    RunSeconds(0.45f);
    EXPECT_NEAR(pictures->alpha, 0.5f, 0.05f);
    RunSeconds(1.2f);
    EXPECT_EQ(pictures->alpha, 1);
    RunSeconds(0.9f);
    EXPECT_FALSE(MainManager::splashScreensDone);
    RunSeconds(0.15f);  // a frame or two go to finding the picture
    EXPECT_TRUE(MainManager::splashScreensDone) << "1 s, then 0.8 s in, 1 s held and 0.8 s out";
    EXPECT_EQ(pictures->alpha, 0);
}

TEST_F(FrontEndParts, TheSplashShowsItsPicturesAndSkipsAClipThatIsMissing) {
    RegisterGameComponents(engine::Service<engine::Registry>());
    engine::Scenes::Load("splash");
    engine::FindOfType<SplashScreenMenu>()->splashVideoNames = {"0_gone.mp4"};
    // At 2.2 s a picture is fully shown, between the end of its fade in at 1.8 s and the start of
    // its fade out at 2.8 s, so the absent clip has cost no time.
    RunSeconds(2.2f);
    EXPECT_TRUE(MainManager::splashAssetsReady);
    EXPECT_FALSE(MainManager::splashScreensDone);
    EXPECT_EQ(engine::FindOfType<engine::CanvasGroup>()->alpha, 1);
    RunSeconds(15);
    EXPECT_TRUE(MainManager::splashScreensDone);
}

TEST_F(FrontEndParts, TheSplashShowsThePicturesOfItsDataFolderInsteadOfTheBuiltInOnes) {
    engine::TemporaryFolder data;
    const std::filesystem::path folder = data.Path() / "SplashScreens";
    std::filesystem::create_directories(folder);
    engine::Bitmap picture(4, 2);
    std::ranges::fill(picture.pixels, 0xff0000ffu);
    engine::SavePng(picture, (folder / "1_ours.png").string());
    // This file has a picture's name but not its content, and it sorts before the good one, so it
    // must be passed over without ending the splash.
    std::ofstream(folder / "0_torn.png") << "not a picture";
    engine::SavePng(picture, (folder / "2_picture.txt").string());  // a picture, but not by its name
    engine::Files::AddRoot(data.Path().string());

    RegisterGameComponents(engine::Service<engine::Registry>());
    engine::Scenes::Load("splash");
    RunSeconds(2.2f);
    EXPECT_TRUE(MainManager::splashAssetsReady);
    const Handle<engine::Image> shown = engine::FindOfType<SplashScreenMenu>()->image;
    ASSERT_TRUE(shown->sprite);
    EXPECT_EQ(shown->sprite->PixelSize(), Vec2(4, 2)) << "the folder's picture, not a built-in one";
    RunSeconds(4);
    EXPECT_TRUE(MainManager::splashScreensDone) << "one picture only";
}

TEST_F(FrontEndParts, AnEnvironmentFadesToEachSpritesOwnAlpha) {
    const auto map = Make<engine::Component>();
    const auto environment = Make<LevelMenuEnvironment>();
    const auto mist = environment->GetObject()->AddComponent<engine::SpriteRenderer>();
    mist->color.a = 0.6f;
    environment->Init(3, false);
    // A second Init must not take an alpha that the first one changed for the sprite's own, or the
    // fade would end somewhere other than 0.6.
    environment->Init(3, false);
    map->StartRoutine(environment->Fade(true, false));
    RunSeconds(1.5f);
    EXPECT_NEAR(mist->color.a, 0.3f, 0.01f);
    RunSeconds(2);
    EXPECT_EQ(mist->color.a, 0.6f);
    map->StartRoutine(environment->Fade(false, true));
    // No frame has run since the routine started, so this fade has to finish within StartRoutine
    // itself.
    EXPECT_FALSE(environment->GetObject()->IsActiveSelf());
}

TEST_F(FrontEndParts, TheEnvironmentWheelAlwaysTurnsClockwise) {
    const auto popup = Make<EnvironmentPopup>();
    popup->enviroWheel = engine::Object::Create("Wheel");
    popup->SetRotation(10);
    // The target of 450 is the same angle as 90. Clockwise from 10 that is a turn of 280 degrees,
    // so after a quarter of the time the wheel has turned 70 and stands at -60, which reads as
    // 300.
    popup->StartRoutine(popup->RotateWheel(450, 2));
    RunSeconds(0.5f);
    EXPECT_NEAR(popup->enviroWheel->LocalRotation(), 300, 5);
    RunSeconds(2);
    EXPECT_EQ(popup->enviroWheel->LocalRotation(), 90);
}

class PageStrip : public FrontEndParts {
protected:
    PageStrip() {
        engine::Service<engine::Registry>().Add<HorizontalScrollSnap>("HorizontalScrollSnap");
        LoadObjects(R"({"name": "Strip", "rect": {"size": [400, 100]}, "children": [{"name": "Content", "rect": {}}],
            "components": {"ScrollRect": {"content": "./Content", "horizontal": true, "vertical": false},
                           "HorizontalScrollSnap": {}}})");
        strip = engine::FindOfType<HorizontalScrollSnap>();
        // The strip starts up before the subscriptions below, so the recorded events hold nothing
        // from its start.
        RunFrames();
        strip->OnSelectionChangeStartEvent.Subscribe(this, [this] { events.push_back("start"); });
        strip->OnSelectionPageChangedEvent.Subscribe(
            this, [this](int page) { events.push_back(fmt::format("page {}", page)); });
        strip->OnSelectionChangeEndEvent.Subscribe(this,
                                                   [this](int page) { events.push_back(fmt::format("end {}", page)); });
    }

    void AddPages(int count) {
        for (int i = 0; i < count; ++i) strip->AddChild(engine::Object::Create("Page"));
    }
    float X() const { return strip->GetTest()->AnchoredPosition().x; }
    void DragAndSettle(float distance) {
        engine::PointerEvent pointer;
        strip->OnBeginDrag(pointer);
        strip->OnDrag(pointer);
        // The pointer carries no movement; the content is moved by hand between the drag's start
        // and end, and the strip then snaps from there.
        strip->GetTest()->SetAnchoredPosition({X() + distance, 0});
        strip->OnEndDrag(pointer);
        RunSeconds(2);
    }

    Handle<HorizontalScrollSnap> strip;
    std::vector<std::string> events;
};

TEST_F(PageStrip, GoesOnlyToPagesThatExistAndLandsExactly) {
    // With a step of 0 the pages of this strip, 400 wide, stand 1200 apart, so page 2 rests at
    // -2400 and page 1 at -1200. The calls for -1 and 3 raise no event.
    strip->PageStep = 0;
    AddPages(3);
    strip->GoToScreen(-1);
    strip->GoToScreen(3);
    strip->GoToScreen(2);
    RunSeconds(2);
    EXPECT_THAT(events, testing::ElementsAre("start", "page 2", "page 2", "end 2"));
    EXPECT_EQ(X(), -2400);

    strip->RemoveChild(2);
    EXPECT_EQ(strip->CurrentPage(), 1);
    EXPECT_EQ(X(), -1200);
}

TEST_F(PageStrip, ASinglePageRestsAtZero) {
    AddPages(1);
    strip->RefreshPages();
    DragAndSettle(-300);
    EXPECT_EQ(X(), 0);
}

TEST_F(PageStrip, ADragSnapsToTheNearerPageAndASwipeTurnsOne) {
    AddPages(3);
    // Pages stand 400 apart here. A drag of 250 passes the halfway point of 200 and turns the
    // page; one of 150 falls short and goes back to -400.
    DragAndSettle(-250);
    EXPECT_THAT(events, testing::ElementsAre("start", "page 1", "start", "end 1"));
    DragAndSettle(-150);
    EXPECT_EQ(X(), -400);

    // With fast swipes on, 150 is enough to turn a page although it is less than half of one,
    // while 50 is still too little.
    strip->UseFastSwipe = true;
    DragAndSettle(-50);
    EXPECT_EQ(X(), -400);
    DragAndSettle(-150);
    EXPECT_EQ(X(), -800);
}

}  // namespace
