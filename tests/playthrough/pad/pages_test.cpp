#include <gmock/gmock.h>

#include "engine/widgets/button.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/slider.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "frontend/extras/scene_preview_popup.h"
#include "frontend/extras/scene_preview_slot.h"
#include "frontend/menus/main_menu.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/game.h"
#include "support/game/map_visit.h"
#include "support/game/player/pad_hand.h"
#include "support/game/sheet_text.h"
#include "support/virtual_pad.h"
#include "ui/input/input_manager.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/ui_manager.h"

namespace {

// The how-to-play page is a list taller than its window; a pad player scrolls it by holding the stick on its bar.
TEST(PadPages, TheHowToPlayListScrollsWhileTheStickIsHeld) {
    Game game({.edition = Edition::FreeToPlay, .config = R"("useController": true)"});
    VirtualPad pad(game);
    PadHand hand(game, pad);
    game.RunUntilContent(ContentType::MainMenu);
    game.RunSeconds(1);
    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    ASSERT_TRUE(hand.Press(M::UI()->mainMenu->settingsButton->GetObject()));
    game.RunUntil([&] { return settings->IsHalfOpen(); }, 2);
    ASSERT_TRUE(hand.Press(settings->howToPlayButton->GetObject()));
    game.RunUntil([&] { return settings->isOpen; }, 2);
    game.RunSeconds(1);

    const Handle<engine::Scrollbar> bar = settings->howToPlaySlider;
    ASSERT_EQ(PadHand::Selected(), bar->GetComponent<SelectableObject>()) << "the selection starts on the list's bar";
    const Handle<engine::RectTransform> rows =
        engine::RectTransform::Of(Harness::Find("HowToPlayPanel/Viewport/Items"));
    const float top = rows->AnchoredPosition().y;
    EXPECT_EQ(bar->Value(), 1);

    pad.Tilt({0, -1});
    game.RunSeconds(0.5f);
    const float halfway = bar->Value();
    game.RunSeconds(0.5f);
    pad.Tilt({0, 0});
    game.RunFrames(2);
    EXPECT_LT(bar->Value(), halfway) << "it goes on while the stick is held";
    EXPECT_LT(halfway, 1);
    EXPECT_GT(rows->AnchoredPosition().y, top) << "the rows move up to show those below";
    EXPECT_EQ(PadHand::Selected(), bar->GetComponent<SelectableObject>()) << "the stick scrolled rather than moved on";
    game.Screenshot("pad_how_to_play");

    const float stopped = bar->Value();
    game.RunSeconds(0.5f);
    EXPECT_EQ(bar->Value(), stopped) << "and stops when it is let go";
    pad.Tilt({0, 1});
    game.RunSeconds(3);
    pad.Tilt({0, 0});
    EXPECT_EQ(bar->Value(), 1) << "back at the top";
}

// The story scenes gallery is a row of pictures wider than its window. A pad player walks it picture by picture: the
// row stays put while the next picture is in view, and turns by a whole page when the pad goes past the page's edge,
// so that no picture is ever cut by the window, whichever way the walk goes. A scene watched again from a later page
// brings the gallery back at that page, the pad on that picture.
TEST(PadPages, TheSceneGalleryTurnsByWholePagesAsThePadWalksItsPictures) {
    MapVisit game(Edition::Premium, "1_8", R"("useController": true)");
    OverrideSheet("Bare1", "Intro 6", {"#event|#arg|#duration", "FADEIN||1", "CAMERA|||2"});
    M::PP()->GetLevelData("1_6")->introWatched = LevelRecord::kWatched;
    VirtualPad pad(game);
    PadHand hand(game, pad);
    M::UI()->CloseOpenPopups();
    game.RunSeconds(0.5f);
    ASSERT_TRUE(hand.Press("Features/Scenes"));
    const Handle<ScenePreviewPopup> gallery = M::UI()->scenePreviewPopup;
    game.RunUntil([&] { return gallery->isOpen && M::IN()->CurrentView() == gallery; }, 5, "the gallery");
    game.RunSeconds(0.5f);

    const std::vector<Handle<ScenePreviewSlot>> slots = gallery->GetComponentsInChildren<ScenePreviewSlot>();
    ASSERT_GT(slots.size(), 8u);
    const engine::Rect view =
        engine::RectTransform::Of(gallery->GetObject()->FindDescendant("Viewport"))->ScreenBounds();
    const auto boundsOf = [](const ScenePreviewSlot& slot) {
        return engine::RectTransform::Of(slot.GetObject())->ScreenBounds();
    };
    const auto whole = [&](const ScenePreviewSlot& slot) {
        const engine::Rect bounds = boundsOf(slot);
        return bounds.min.x >= view.min.x - 1 && bounds.max.x <= view.max.x + 1;
    };
    const auto firstWhole = [&] {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (whole(*slots[i])) return static_cast<int>(i);
        }
        return -1;
    };
    const auto selectedIndex = [&] {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (PadHand::Selected() == slots[i]->GetComponent<SelectableObject>()) return static_cast<int>(i);
        }
        return -1;
    };
    const auto scroll = [&] { return gallery->GetComponentInChildren<engine::ScrollRect>()->NormalizedPosition().x; };
    int perPage = 0;
    for (const auto& slot : slots) perPage += whole(*slot);
    ASSERT_GE(perPage, 3);
    ASSERT_EQ(selectedIndex(), 0) << "the walk starts on the first picture";

    // Everything that stands in the window stands in it whole, and the arrows show only where there is more.
    const auto expectWholePage = [&] {
        for (size_t i = 0; i < slots.size(); ++i) {
            const engine::Rect bounds = boundsOf(*slots[i]);
            const bool outside = bounds.max.x <= view.min.x + 1 || bounds.min.x >= view.max.x - 1;
            EXPECT_TRUE(whole(*slots[i]) || outside) << "picture " << i << " is cut by the window";
        }
        const int selected = selectedIndex();
        ASSERT_GE(selected, 0) << "the pad has lost its picture";
        EXPECT_TRUE(whole(*slots[selected])) << "the picture the pad stands on is out of view";
        EXPECT_EQ(gallery->scrollLeftButton->GetObject()->IsActive(), scroll() > 0.001f);
        EXPECT_EQ(gallery->scrollRightButton->GetObject()->IsActive(), scroll() < 0.999f);
    };
    const auto walk = [&](int direction, int steps) {
        for (int step = 0; step < steps; ++step) {
            const int from = selectedIndex();
            ASSERT_GE(from, 0);
            const int to = from + direction;
            SCOPED_TRACE(fmt::format("from picture {} to {}", from, to));
            const bool wasInView = whole(*slots[to]);
            const float before = scroll();
            pad.Push({static_cast<float>(direction), 0});
            game.RunSeconds(0.4f);
            ASSERT_EQ(selectedIndex(), to) << "the pad went to " << PadHand::SelectedName();
            expectWholePage();
            if (wasInView) {
                EXPECT_EQ(scroll(), before) << "the row turned with the picture in view";
            } else if (direction > 0 && scroll() < 0.999f) {
                EXPECT_EQ(firstWhole(), to) << "the next page starts at the picture the pad comes to";
            } else if (direction < 0) {
                EXPECT_EQ(firstWhole() % perPage, 0) << "the page before starts a whole number of pages in";
                EXPECT_LT(to - firstWhole(), perPage);
            }
        }
    };
    walk(1, static_cast<int>(slots.size()) - 1);
    EXPECT_GE(scroll(), 0.999f) << "at the end of the row";
    game.Screenshot("pad_scene_gallery_at_its_end");
    walk(-1, static_cast<int>(slots.size()) - 1);
    EXPECT_LE(scroll(), 0.001f) << "back at the start of the row";

    // From the page of 1_6, its scene before the shift is watched again by the face button that the picture's hint
    // names, and the gallery is back at that page, the pad on that picture.
    const int played = static_cast<int>(std::ranges::find(slots, gallery->GetSlotByLevel("1_6")) - slots.begin());
    ASSERT_GE(played, perPage) << "1_6 is on a later page";
    walk(1, played);
    const float page = scroll();
    ASSERT_GT(page, 0.f);
    hand.Press(ActionButtonType::ButtonDown);
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::GamePlay; }, 20, "the scene");
    EXPECT_EQ(M::MM()->LevelID(), "1_6");
    game.RunUntilContent(ContentType::MapMenu);
    game.RunUntil([&] { return gallery->isOpen && M::IN()->CurrentView() == gallery; }, 5, "the gallery again");
    game.RunSeconds(0.5f);
    game.Screenshot("pad_scene_gallery_back_at_its_page");
    EXPECT_NEAR(scroll(), page, 0.001f);
    EXPECT_EQ(selectedIndex(), played);
    expectWholePage();
    walk(-1, 1);
}

}  // namespace
