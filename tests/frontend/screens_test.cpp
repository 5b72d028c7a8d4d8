/*
 * Drives the front end in simulated games, from the title through the map, level bar and chapters
 * to the briefing, and checks both what a tap leads to and how the screens are laid out. A test
 * usually starts a game at a given level, sets up the profile, taps or opens a popup, and lets
 * time run until the animations end before it reads anything. Results come from the profile and
 * popups behind M, or from the screen rectangles of named objects. Order matters: the profile is
 * prepared before the screen that shows it is entered, and state that must last is read after a
 * restart.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/platform/device_clock.h"
#include "engine/platform/key_value_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "data/balance/balance_config.h"
#include "data/config/config_manager.h"
#include "economy/boosters/booster_data.h"
#include "economy/payment/content_bonus.h"
#include "economy/payment/payment_popup.h"
#include "economy/rewards/reward_object.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/chapters/chapter_panel.h"
#include "frontend/chapters/chapter_popup.h"
#include "frontend/chapters/episode_panel.h"
#include "frontend/chapters/episode_progress.h"
#include "frontend/level_bar/location_info_panel.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/environment_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/currency_canvas.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/map_menu.h"
#include "frontend/scroll_snap/horizontal_scroll_snap.h"
#include "frontend/settings/settings_popup.h"
#include "goals/achievements/achievements_popup.h"
#include "goals/daily/daily_reward_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame_time_management.h"
#include "profile/game_data.h"
#include "profile/player_profile.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "support/game/bare_screens.h"
#include "support/game/map_visit.h"
#include "support/game/wrapped_words.h"
#include "tutorials/steps/tutorial.h"
#include "tutorials/tutorial_manager.h"
#include "ui/effects/flying_canvas.h"
#include "ui/localisation/lang_manager.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

// Each TEST_P on this fixture runs once for each edition, and GetParam() tells which one. Layout
// and object names can differ between the two, so a test must hold in both or choose by the
// parameter.
class Screens : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, Screens, kBothEditions, testing::PrintToStringParamName());

TEST_P(Screens, LeadFromTheTitleThroughTheMapAndTheBriefingIntoALevel) {
    MapVisit game(GetParam(), "1_3");
    EXPECT_TRUE(Game::Find<LocationMarker>("CafeMarker")->IsCurrent());
    game.TapAndSettle("CafeMarker/Sign");
    game.Screenshot("map_" + engine::EnumName(GetParam()));

    // The player stands at 1_3, so 1_4 is still locked. Its tap must end in a message that has to
    // be answered before the next tap can reach the level bar.
    game.TapAndSettle("1_4");
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen) << "a locked level only explains itself";
    game.Answer(true);
    game.TapAndSettle("1_3");
    game.Screenshot("briefing_" + engine::EnumName(GetParam()));
    game.Tap("Start");
    // The loading screen is caught in between: the run stops 1.2 seconds after the tap for the
    // picture, and the wait for the game to begin comes after it.
    game.RunSeconds(1.2f);
    game.Screenshot("loading");
    game.RunUntilContent(ContentType::GamePlay);
    EXPECT_EQ(M::LM()->LevelID(), "1_3");
}

TEST_P(Screens, TheShippedLevelsAreLabelledOneByOneInTheOrderOfTheBar) {
    // The empty function stands where other tests call UseBareLevels or UseBareLevelScreens, so
    // here nothing is replaced before the level table is read.
    MapVisit game(GetParam(), "1_3", {}, [] {});
    std::vector<std::string> labels, counted;
    for (const auto& [id, row] : GameData::LevelRows()) {
        if (row.type != "TM") continue;
        labels.push_back(PlayerProfile::GetLevelVisibleNumber(id));
        // Builds the expected labels 1, 2, 3 and so on, one for each row of type TM. The size is
        // read before the push, so the first entry is 1. A gap or a repeated number in the real
        // labels makes the lists differ from that row on.
        counted.push_back(std::to_string(counted.size() + 1));
    }
    // Two empty lists would be equal too, so the comparison below counts for something only once a
    // fair number of levels was found.
    ASSERT_GT(labels.size(), 20u);
    EXPECT_EQ(labels, counted) << "a lettered level takes the next number too";
}

TEST_P(Screens, EscapeClosesTheSettingsAndDoesNothingElse) {
    MapVisit game(GetParam(), "1_3");
    game.TapAndSettle("Menu");
    game.Screenshot("pause");
    game.TapAndSettle("ToOptions");
    game.Screenshot("settings_" + engine::EnumName(GetParam()));
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(2);
    EXPECT_FALSE(M::UI()->settingsPopup->IsVisible());
    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    // The pause that came with the menu must be lifted as well; a scale left at 0 would leave the
    // map standing still although the popup is gone.
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_P(Screens, TheMenuOffersThePagesThatBelongWhereItOpens) {
    // In a level the menu leads back to it, to the map or to a new start, and to nothing that would leave it behind.
    const std::vector<std::string> pages = {"Continue", "ToMap",    "Restart", "ToMainMenu", "Credits",
                                            "Support",  "Language", "Quit",    "HowToPlay",  "ToOptions"};
    // Each set is the complete list for its screen, since a page outside it must be hidden. A page
    // that is not in the list above is not checked at all, so a new one has to be added there and
    // to each set that shows it.
    const std::map<ContentType, std::set<std::string>> shown = {
        {ContentType::MainMenu, {"Credits", "Support", "Language", "Quit", "HowToPlay", "ToOptions"}},
        {ContentType::MapMenu, {"ToMainMenu", "Credits", "Support", "Language", "Quit", "HowToPlay", "ToOptions"}},
        {ContentType::GamePlay, {"Continue", "ToMap", "Restart", "Quit", "HowToPlay", "ToOptions"}}};
    for (const auto& [content, expected] : shown) {
        MapVisit game(GetParam(), "1_3");
        if (content == ContentType::MainMenu) game.GoTo(content);
        if (content == ContentType::GamePlay) game.EnterQuietLevel("1_3");
        // The menu is opened by a call and not by a tap, which works the same way on the title, on
        // the map and in a quiet level, where no HUD is shown.
        SettingsPopup& menu = *M::UI()->settingsPopup;
        menu.Open();
        game.RunSeconds(0.5f);
        for (const std::string& page : pages) {
            EXPECT_EQ(menu.GetObject()->FindDescendant(page)->IsActive(), expected.contains(page))
                << page << " in " << engine::EnumName(content);
        }
    }
}

TEST_P(Screens, TheMapsLabelsFollowTheLanguageAndTheMenusTitleNamesItsPage) {
    MapVisit game(GetParam(), "1_3");
    game.TapAndSettle("CafeMarker/Sign");
    // The handles are taken once and read again after each change of language, so the same objects
    // have to rewrite their text. The place's name is drawn by a different label in each edition,
    // hence the choice by the parameter.
    const std::vector<Handle<engine::Text>> labels = {
        M::UI()->mapMenu->episodeTitleText, M::UI()->enviroPopup->enviroLabel,
        M::UI()
            ->navbarPopup->GetObject()
            ->FindDescendant(GetParam() == Edition::FreeToPlay ? "Name" : "WideName")
            ->GetComponent<engine::Text>()};
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto& label : labels) shown.push_back(label->GetText());
        return shown;
    };
    const std::vector<std::string> english = texts();
    C::SetLanguage(SupportedLanguages::pl);
    game.RunSeconds(1);
    const std::vector<std::string> polish = texts();
    for (size_t label = 0; label < labels.size(); ++label) {
        EXPECT_NE(polish[label], english[label]) << labels[label]->GetObject()->Name();
    }
    C::SetLanguage(SupportedLanguages::en);
    game.RunSeconds(1);
    // Going back has to restore the first texts exactly, which shows that a label keeps its key
    // and not just the last words it was given.
    EXPECT_EQ(texts(), english);

    // The chapters' pages are built with the map, before the language changes: their titles, places and chapters'
    // names then read as those of pages built in the new language.
    ChapterPopup& chapters = *M::UI()->chapterPopup;
    // Opens the chapters, collects the shown words and closes them again, so each reading begins
    // from the same state. Texts without a letter, such as counts, are left out because a change
    // of language does not alter them. The sibling index is part of the key since objects beside
    // each other may share a name and so a path.
    const auto read = [&] {
        chapters.Open();
        game.RunSeconds(2);
        std::map<std::string, std::string> shown;
        for (const Handle<engine::Text>& text : chapters.GetComponentsInChildren<engine::Text>()) {
            const std::string& said = text->GetText();
            if (std::ranges::any_of(said, [](char c) { return std::isalpha(c); }))
                shown[fmt::format("{} {}", text->GetObject()->Path(), text->GetObject()->SiblingIndex())] = said;
        }
        M::UI()->CloseOpenPopups();
        game.RunSeconds(1);
        return shown;
    };
    const std::map<std::string, std::string> pagesInEnglish = read();
    C::SetLanguage(SupportedLanguages::pl);
    game.RunSeconds(1);
    const std::map<std::string, std::string> switched = read();
    // Builds the pages anew while Polish is set. This gives the reference: pages that were only
    // switched must read the same as pages that were made in that language.
    chapters.Init();
    const std::map<std::string, std::string> pagesInPolish = read();
    C::SetLanguage(SupportedLanguages::en);
    game.RunSeconds(1);
    EXPECT_EQ(switched, pagesInPolish);
    // Counts the texts that differ from their English form under the same key. Without this lower
    // bound the equality above would also hold if no page had been translated at all.
    int translated = 0;
    for (const auto& [path, said] : pagesInPolish)
        translated += pagesInEnglish.contains(path) && pagesInEnglish.at(path) != said;
    EXPECT_GE(translated, 6) << "the pages say too little in words";

    const Handle<engine::Text> title = M::UI()->settingsPopup->header;
    // The title shows the menu's own name first and takes the page's name once that page opens.
    // Escape and the two seconds after it bring the map back, so the second round starts like the
    // first.
    for (const auto& [page, key] : {std::pair{"ToOptions", "ui_settings"}, {"HowToPlay", "ui_how_to_play"}}) {
        game.TapAndSettle("Menu");
        EXPECT_EQ(title->GetText(), M::LANG()->Item("ui_menu"));
        game.TapAndSettle(page);
        EXPECT_EQ(title->GetText(), M::LANG()->Item(key));
        game.PressKey(engine::Key::Escape);
        game.RunSeconds(2);
    }
}

/// Whether two things on the screen share more than an edge.
bool Overlap(engine::Object* a, engine::Object* b) {
    // A common area that is 1 or less in either direction does not count, so neighbours that meet
    // at a rounded edge pass. Two parts that share a strip 0.5 wide and 40 high are still apart,
    // while 2 by 40 is an overlap.
    const engine::Rect common =
        engine::RectTransform::Of(a)->ScreenBounds().Intersection(engine::RectTransform::Of(b)->ScreenBounds());
    return common.Width() > 1 && common.Height() > 1;
}

TEST_P(Screens, TheMenusButtonsStandBelowItsRibbon) {
    // The menu shows different buttons on the map and in a level, so both sets are laid out and
    // measured, each in a game of its own.
    for (const ContentType content : {ContentType::MapMenu, ContentType::GamePlay}) {
        MapVisit game(GetParam(), "1_3");
        if (content == ContentType::GamePlay) game.EnterQuietLevel("1_3");
        SettingsPopup& menu = *M::UI()->settingsPopup;
        menu.Open();
        game.RunSeconds(0.5f);
        engine::Object* ribbon = menu.GetObject()->FindDescendant("Ribbon");
        for (engine::Object* button : menu.GetObject()->FindDescendant("Pause")->ChildrenView()) {
            // The page's other children, and buttons that are hidden in this place, are left out:
            // the former may lie beneath the ribbon, and the latter still have a rectangle
            // although nothing is drawn.
            if (button->IsActive() && button->GetComponent<Root::SkinableButton>())
                EXPECT_FALSE(Overlap(button, ribbon)) << button->Name() << " in " << engine::EnumName(content);
        }
    }
}

// Every place's name, in every language, fits its plate with some air between it and both the place's picture and
// the episodes button.
TEST_P(Screens, ThePlacesNameInTheLevelBarLeavesRoomForItsPictureAndTheEpisodesButton) {
    MapVisit game(GetParam(), "1_3");
    game.SetScreenSize(1280, 720);
    game.TapAndSettle("CafeMarker/Sign");
    NavbarPopup& bar = *M::UI()->navbarPopup;
    engine::Object* plate = bar.GetObject()->FindDescendant("Location");
    engine::Object* button = plate->FindDescendant("ToEpisode");
    engine::Object* picture = plate->FindDescendant("Picture");
    constexpr float kAir = 6;
    // Tells whether the drawn letters, with the air added on both sides, reach into another
    // object. The preferred width is in the label's own units and is scaled to the screen: with a
    // label 100 wide that covers 200 on the screen, letters of 60 take 120, and 132 with the air.
    // The label's width is the upper limit. The letters are taken to stand in the middle of the
    // label.
    const auto crowds = [&](const engine::Text& label, engine::Object* other) {
        const engine::Rect own = engine::RectTransform::Of(label.GetObject())->ScreenBounds();
        // Where the letters stand: the label's width is theirs only when they fill it.
        const float letters = std::min(own.Width(), const_cast<engine::Text&>(label).PreferredWidth() * own.Width() /
                                                        engine::RectTransform::Of(label.GetObject())->Width());
        const engine::Rect drawn = engine::Rect::FromCenter(own.Center(), {letters + 2 * kAir, own.Height()});
        const engine::Rect common = drawn.Intersection(engine::RectTransform::Of(other)->ScreenBounds());
        return common.Width() > 0 && common.Height() > 0;
    };
    // The loop relies on the languages being numbered from 0 without gaps and on tr being the last
    // of them. A language placed after it would not be checked.
    for (int language = 0; language <= int(SupportedLanguages::tr); ++language) {
        SCOPED_TRACE(C::GetLanguageName(SupportedLanguages(language)));
        C::SetLanguage(SupportedLanguages(language));
        for (const char* place : {"location_name_9", "location_name_1", "location_name_2", "location_name_3",
                                  "location_name_4", "location_name_5"}) {
            bar.SetLocationInfoPanel(place, nullptr, false);
            // The new name and the new language need a few frames to reach the labels and their
            // layout; measured at once, the rectangles could still be those of the place before.
            game.RunFrames(5);
            ASSERT_TRUE(button->IsActive());
            for (const char* name : {"Name", "WideName", "MysteryName"}) {
                const Handle<engine::Text> label = plate->FindDescendant(name)->GetComponent<engine::Text>();
                // Which of the three labels is in use depends on the edition and the place. One
                // that is switched off may keep an old text, so it is not measured.
                if (!label->IsEnabled() || !label->GetObject()->IsActive()) continue;
                EXPECT_FALSE(label->Overflows()) << name << " of " << place;
                EXPECT_FALSE(crowds(*label, button)) << name << " of " << place << " runs into the button";
                EXPECT_FALSE(crowds(*label, picture)) << name << " of " << place << " touches the picture";
            }
        }
        // One language is enough to show what is wrong, so the test stops at the first that fails,
        // with a picture of the last place it showed.
        if (HasFailure()) {
            game.Screenshot("place_plate_" + C::GetLanguageName(SupportedLanguages(language)));
            return;
        }
    }
}

// The places on the map keep clear of what stands over it: each place's name and the host's pin on the place to go to
// next keep some air from the counters along the top and the buttons at the sides, and the names from the level bar
// once it opens, on every shape of screen.
TEST(Map, ThePlacesNamesAndPinsKeepClearOfTheCountersTheButtonsAndTheLevelBar) {
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1366, 768), std::pair(1600, 900),
                                        std::pair(1024, 768), std::pair(1280, 1024)}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        MapVisit game(Edition::FreeToPlay, "3_1");
        game.SetScreenSize(width, height);
        game.RunSeconds(1);
        // The air grows with the height of the screen, so the demand is equally strict on each
        // shape: 4 at a height of 720 and about 5.7 at 1024.
        const float air = 4.0f * float(height) / 720;
        const auto rectOf = [](engine::Object* object) { return engine::RectTransform::Of(object)->ScreenBounds(); };
        const auto text = [](const engine::Rect& r) {
            return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
        };
        // The margin is added to the part alone and not to the others, so the distance asked for
        // is the air once and not twice. The rectangles are read on each call, which lets the same
        // objects be checked again after the screen has changed.
        const auto expectClear = [&](engine::Object* part, const std::vector<engine::Object*>& others) {
            const engine::Rect own = rectOf(part);
            const engine::Rect aired{own.min - Vec2(air), own.max + Vec2(air)};
            for (engine::Object* other : others) {
                const engine::Rect drawn = rectOf(other);
                const engine::Rect common = aired.Intersection(drawn);
                EXPECT_FALSE(common.Width() > 0 && common.Height() > 0)
                    << part->Path() << " " << text(own) << " touches " << other->Path() << " " << text(drawn);
            }
        };
        // Lists the direct children that are switched on. Hidden ones have rectangles too and
        // would report collisions with things that nobody sees.
        const auto shown = [](engine::Object* parent) {
            std::vector<engine::Object*> children;
            for (engine::Object* child : parent->ChildrenView()) {
                if (child->IsActive()) children.push_back(child);
            }
            return children;
        };
        // Collects what stands over the map: the counters along the top, the shown feature
        // buttons, and three buttons taken by name. The lower bound below makes sure that the list
        // was really filled, as an empty one would let each check pass.
        std::vector<engine::Object*> above = shown(M::UI()->currencyCanvas->GetObject()->FindDescendant("Full"));
        engine::Object* menu = M::UI()->mapMenu->GetObject();
        for (engine::Object* button : shown(menu->FindDescendant("Features"))) above.push_back(button);
        for (const char* name : {"Back", "Menu", "Episode"}) above.push_back(menu->FindDescendant(name));
        ASSERT_GE(above.size(), 10u);

        std::vector<engine::Object*> names;
        int pins = 0;
        // Plates are gathered and not checked at once because they are needed twice, against the
        // counters here and against the level bar after it opens. A pin matters for the first
        // check alone and is measured on the spot.
        for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
            engine::Object* plate = marker->GetObject()->FindDescendant("Plate");
            if (plate->IsActive()) names.push_back(plate);
            if (engine::Object* pin = marker->GetObject()->FindDescendant("Pin"); pin->IsActive()) {
                ++pins;
                expectClear(pin, above);
            }
        }
        EXPECT_EQ(pins, 1) << "the host stands at the place to go to next";
        ASSERT_EQ(names.size(), 6u);
        for (engine::Object* name : names) expectClear(name, above);

        // Opening the bar changes the lower part of the screen. The names are then held against
        // the bar's parts, and expectClear takes their positions as they are now.
        game.TapAndSettle("InnMarker/Sign");
        NavbarPopup& bar = *M::UI()->navbarPopup;
        ASSERT_TRUE(bar.isOpen);
        engine::Object* body = bar.GetObject();
        std::vector<engine::Object*> barParts;
        for (const char* part : {"Location", "ToEpisode", "Buttons"}) {
            // Some parts are not shown for each place, and a hidden one takes no room. At least
            // two must be left, or the check would have next to nothing to compare.
            if (engine::Object* shownPart = body->FindDescendant(part); shownPart->IsActive())
                barParts.push_back(shownPart);
        }
        ASSERT_GE(barParts.size(), 2u);
        for (engine::Object* name : names) expectClear(name, barParts);
        if (HasFailure()) {
            game.Screenshot(fmt::format("map_places_{}x{}", width, height));
            return;
        }
    }
}

TEST(CurrencyBar, ThePopupsOfTheMapLeaveItsCountersInSight) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    engine::Object* bar = M::UI()->currencyCanvas->GetObject();
    // Holds the window's ribbon and its return button against each of the five counters, ten pairs
    // in all. An overlap of a pixel is tolerated here, as in the helper.
    const auto checkClear = [&](engine::Object* window) {
        for (const char* part : {"Ribbon", "Return"}) {
            engine::Object* piece = window->FindDescendant(part);
            for (const char* counter : {"Lives", "Coins", "Crowns", "Gems", "Add"})
                EXPECT_FALSE(Overlap(piece, bar->FindDescendant(counter)))
                    << window->Path() << " " << part << " " << counter;
        }
    };
    // The cast gives both entries the same pointer type, which the braced list needs. Each popup
    // is closed again and given a second to leave, so it cannot cover the one after it.
    for (Popup* popup : {M::UI()->languagePopup.Get(), static_cast<Popup*>(M::UI()->achievementsPopup.Get())}) {
        popup->Open();
        game.RunSeconds(1);
        checkClear(popup->GetObject());
        popup->Close();
        game.RunSeconds(1);
    }
    // The shop is reached by its button on the map, and its panel is looked up by name because
    // that panel carries the ribbon and the return button.
    game.TapAndSettle("Shop");
    checkClear(Game::Find("BoostersPanel"));
}

TEST(PaymentQuestion, ALongAnswerShrinksBesideItsPrice) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    // The language has to change before the answers are looked up below, since Item gives the
    // words of the language in use at that moment.
    C::SetLanguage(SupportedLanguages::de);
    game.RunSeconds(1);
    PaymentPopup& popup = *M::UI()->paymentPopup;
    // Both answers carry a price, one in hearts and one in the premium currency, so both icons are
    // shown and both texts have to share their button with one.
    popup.Open("", "", {M::LANG()->Item("ui_give_up"), {}, 1, PriceCurrency::Hearts},
               {{M::LANG()->Item("ui_play_on"), {}, 250, PriceCurrency::Premium}});
    game.RunSeconds(1);
    for (const auto& [text, icon] :
         {std::pair{popup.confirmText, popup.confirmImage}, {popup.cancelText, popup.cancelImage}}) {
        // An icon that is hidden could not be overlapped in any way that matters, so the check
        // begins by making sure that the price is on show. The text then has to fit in what is
        // left, neither under the icon nor beyond its own box.
        ASSERT_TRUE(icon->GetObject()->IsActive());
        EXPECT_FALSE(Overlap(text->GetObject(), icon->GetObject())) << text->GetText();
        EXPECT_FALSE(text->Overflows()) << text->GetText();
    }
}

TEST(TitleScreen, ShowsTheProfileOnlyOnceThePrivacyQuestionIsAnswered) {
    // With askConsent the game starts with the privacy question still open. The title is already
    // reached at that point, so what is tested is the title beneath the question.
    Game game({.edition = Edition::Premium, .askConsent = true});
    game.RunUntilContent(ContentType::MainMenu);
    const Handle<engine::Object> panel = M::UI()->mainMenu->profileRect;
    EXPECT_FALSE(panel->IsActive());
    const auto corner = {M::UI()->mainMenu->languageButton, M::UI()->mainMenu->settingsButton};
    for (const auto& button : corner) EXPECT_FALSE(button->Interactable()) << "a button that the question covers";
    game.Tap("AcceptPrivacy");
    // The panel may take a moment to appear after the answer, so it is waited for, up to five
    // seconds. The buttons are read afterwards, when the question no longer covers them.
    game.RunUntil([&] { return panel->IsActive(); }, 5, "the profile panel");
    for (const auto& button : corner) EXPECT_TRUE(button->Interactable());
}

// The title fades in with the question already on it: the first tap that the player aims at it counts.
TEST(TitleScreen, ThePrivacyQuestionTakesATapWhileTheCurtainLifts) {
    Game game({.edition = Edition::Premium, .askConsent = true});
    const Handle<UIManager> ui = M::UI();
    game.RunUntil([&] { return M::UI()->privacyPolicyPopup->isOpen; }, 30, "the privacy question");
    const Handle<engine::Object> accept = game.Find("AcceptPrivacy");
    // First the dark moment is looked for, with the curtain active and nearly opaque. The question
    // is open by then but must not take a tap, and the reason given has to be that something
    // covers it.
    game.RunUntil([&] { return ui->curtain->color.a > 0.9f && ui->curtain->GetObject()->IsActive(); }, 5,
                  "the curtain");
    EXPECT_THAT(Harness::WhyUntappable(accept), testing::HasSubstr("covered")) << "the curtain is still dark";
    game.RunUntil([&] { return ui->curtain->color.a < 0.4f; }, 5, "the curtain to lift");
    // The curtain must still be there, half transparent, when the tap is made. Had it gone
    // already, the tap would succeed without showing that a lifting curtain lets it through.
    ASSERT_TRUE(ui->curtain->GetObject()->IsActive());
    game.Tap(accept);
    EXPECT_TRUE(C::PRIVACY_POLICY_ACCEPTED());

    // Falling, it holds taps from its first moment.
    ui->FadeOut(0.5f, 1);
    // After a single frame the curtain is still lighter than 0.4, the same range in which a tap
    // went through while it lifted. Now the ray must hit the curtain itself, so the direction of
    // the fade decides and not the alpha alone.
    game.RunFrames();
    EXPECT_LT(ui->curtain->color.a, 0.4f);
    EXPECT_EQ(engine::EventSystem::Raycast(game.ScreenPointOf(accept)), ui->curtain->GetObject());
}

TEST(SettingsQuestions, TheMusicSwitchChangesOnlyOnYes) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    game.TapAndSettle("Menu");
    game.TapAndSettle("ToOptions");
    // The answer no comes first and must leave everything as it was, so the second round starts
    // from the same state and its yes is what makes the change.
    for (const bool yes : {false, true}) {
        game.TapAndSettle("MuteMusic");
        // While the question is open the switch still shows the old value, although it has just
        // been tapped. It turns on with a yes, and it means muted, so the profile's play setting
        // reads the opposite.
        EXPECT_FALSE(M::UI()->settingsPopup->musicToggle->IsOn());
        game.Answer(yes);
        EXPECT_EQ(M::UI()->settingsPopup->musicToggle->IsOn(), yes);
        EXPECT_EQ(M::PP()->GetCurrentPlayMusic(), !yes);
    }

    // The choice has to come back from the saved profile, and the switch has to be set from it
    // when the menu opens in the new run.
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    M::UI()->settingsPopup->Open();
    game.RunSeconds(0.5f);
    EXPECT_FALSE(M::PP()->GetCurrentPlayMusic());
    EXPECT_TRUE(M::UI()->settingsPopup->musicToggle->IsOn()) << "the switch reads on when the music is off";
}

TEST(SettingsQuestions, ADifficultyChosenInALevelStartsItAgainOnlyOnYes) {
    MapVisit game(Edition::Premium, "1_3");
    const SettingsPopup& settings = *M::UI()->settingsPopup;
    const auto choose = [&](int difficulty) {
        game.Tap(settings.difficultyToggles[difficulty]);
        game.RunSeconds(1);
    };
    game.TapAndSettle("Menu");
    game.TapAndSettle("ToOptions");
    // On the map the choice takes effect at once and no question is asked, because no level is
    // running that would have to begin again.
    choose(1);
    EXPECT_FALSE(M::UI()->confirmationPopup->isOpen) << "on the map there is nothing to start again";
    EXPECT_EQ(M::PP()->GetCurrentDifficulty(), 1);
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);

    game.EnterQuietLevel("1_3");
    const int played = M::PP()->GetCurrentDifficulty();
    std::vector<std::string> restarts;
    // The restarts are collected from the event, so a refusal can be told from a yes by the list
    // alone: it stays empty after the first answer and holds the level once after the second.
    M::EM()->LevelRestarted.Subscribe(&game, [&](const std::string& level, bool) { restarts.push_back(level); });
    // A quiet level shows no HUD; its pause button opens the same menu.
    const auto toOptions = [&] {
        M::UI()->settingsPopup->Open();
        game.RunSeconds(1);
        game.TapAndSettle("ToOptions");
    };
    toOptions();
    // Picks a difficulty that differs from the one being played, as choosing the same one again
    // would change nothing: 0 if 2 is played, otherwise 2.
    const int other = played == 2 ? 0 : 2;
    choose(other);
    ASSERT_TRUE(M::UI()->confirmationPopup->isOpen);
    game.Answer(false);
    EXPECT_EQ(M::PP()->GetCurrentDifficulty(), played);
    EXPECT_THAT(restarts, testing::IsEmpty()) << "the level goes on";

    toOptions();
    // The tap had already moved the switch before the question was refused, so it has to return to
    // the value that the profile kept.
    EXPECT_TRUE(settings.difficultyToggles[played]->IsOn()) << "the switch shows the difficulty that was kept";
    choose(other);
    game.Answer(true);
    EXPECT_EQ(M::PP()->GetCurrentDifficulty(), other);
    EXPECT_THAT(restarts, testing::ElementsAre("1_3"));
    // A running timeline is the sign that the level is under way again. The time scale is read
    // after that, to see that the menu's pause did not survive the restart.
    game.RunUntil([] { return M::LM()->currentTimeline; }, 10, "the level to start again");
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST(SettingsQuestions, QuittingALevelCostsOneLifeAndAJournalReplayNone) {
    for (const bool journal : {false, true}) {
        MapVisit game(Edition::FreeToPlay, "1_3");
        const int lives = M::PP()->GetLifes();
        game.EnterQuietLevel("1_3");
        // This flag is the one difference between the two rounds. With it set the level counts as
        // a replay from the journal, which must cost nothing.
        M::LM()->ToggleSkipInteractableEvent(journal);
        M::UI()->settingsPopup->Open();
        game.RunSeconds(0.5f);
        game.TapAndSettle("Quit");
        ASSERT_TRUE(M::LM()->currentTimeline);
        // The yes is given by a direct click, and the lives are counted after a restart. The price
        // must therefore be in the saved profile and not just in the memory of the game that was
        // quit.
        M::UI()->confirmationPopup->confirmButton->Click();
        game.Restart();
        game.RunUntilContent(ContentType::MainMenu);
        EXPECT_EQ(M::PP()->GetLifes(), journal ? lives : lives - 1);
    }
}

TEST(LevelBar, ABoosterGiftIsPaidOnceHoweverOftenTheScoreAnimates) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    const std::string id = "gift", level = "1_4";
    const auto booster = std::make_shared<BoosterData>();
    // Describe lists the booster's fields under their names, and the two values are then written
    // through that list. The config's own list of boosters is replaced by this one entry, so no
    // other booster can be given in between.
    engine::Fields fields;
    booster->Describe(fields);
    booster->SetId(id);
    *fields.Find("unlockLevel").As<std::string>() = level;
    *fields.Find("countGainedOnUnlock").As<int>() = 3;
    *M::CFG()->balanceConfig->FindField("boosterData").As<std::vector<std::shared_ptr<BoosterData>>>() = {booster};
    const int held = M::PP()->GetBoosterCount(id);
    // The level that gives the booster has to be the current one, as the gift belongs to the
    // unlocking that follows the score of the level before.
    M::PP()->SetCurrentLevel(level);

    // With the unlock already marked as played the score must bring nothing. This covers a player
    // who returns after the gift was paid.
    M::PP()->GetLevelData(level)->unlockAnimationPlayed = true;
    M::UI()->navbarPopup->OnScoreAnimation("1_1");
    EXPECT_EQ(M::PP()->GetBoosterCount(id), held);
    M::PP()->GetLevelData(level)->unlockAnimationPlayed = false;
    // Three runs stand for a score that animates again and again. The first pays and the others
    // must not, so the count ends at 3 more and not at 9 more.
    for (int replay = 0; replay < 3; ++replay) M::UI()->navbarPopup->OnScoreAnimation("1_1");
    EXPECT_EQ(M::PP()->GetBoosterCount(id), held + 3);
}

TEST(LevelBar, ADaysGiftThatOpensOverABoosterGiftCanBeTakenWhenTheScoreHasPlayed) {
    // The booster of 1_5 is given as the score of 1_4b plays, and the input is held until it has played. The new
    // day's gift opens over the bar and stops the game's time, which must not hold the score, nor the input, for good.
    MapVisit game(Edition::FreeToPlay, "1_4b");
    // Sets the last claim back by one day, which makes a new daily gift due when the map is
    // entered after the win.
    M::PP()->SetLastDailyRewardTimestamp(engine::DeviceClock::Now() - engine::TimeSpan::FromDays(1));
    game.WinCurrentLevel();
    DailyRewardPopup& calendar = *M::UI()->dailyRewardPopup;
    // These two conditions are the whole point of the scene: the calendar is open while the input
    // is still held. If either did not hold, the rest would pass without testing how they meet.
    ASSERT_TRUE(calendar.isOpen);
    ASSERT_TRUE(M::UI()->buttonBlocker->blockerShown);
    const auto days = calendar.GetComponentsInChildren<RewardObject>();
    ASSERT_FALSE(days.empty());
    // The calendar has stopped the game's time, so five seconds are enough only if the score's
    // animation and the release of the input do not depend on the time scale.
    game.RunSeconds(5);
    EXPECT_TRUE(M::UI()->navbarPopup->ScoreAnimated);
    EXPECT_FALSE(M::UI()->buttonBlocker->blockerShown);
    // The booster's own gift shows in front once 1_5 unlocks; it is taken first.
    ASSERT_TRUE(M::UI()->rewardPopup->isOpen);
    game.Tap("Claim");
    game.RunSeconds(1);
    ASSERT_FALSE(M::UI()->rewardPopup->isOpen);
    // An empty answer means that nothing stands in the way of a tap. It is asked first so that a
    // failure names the obstacle, where the tap alone would leave the popup closed without a
    // reason.
    ASSERT_EQ(Harness::WhyUntappable(days.front()->GetObject()), "");
    game.Tap(days.front());
    game.RunSeconds(2);
    EXPECT_TRUE(M::UI()->rewardPopup->isOpen);
}

TEST(LevelBar, TheNextLevelUnlocksOnlyAfterTheScoreAnimation) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    game.WinCurrentLevel();

    NavbarPopup& bar = *M::UI()->navbarPopup;
    EXPECT_TRUE(bar.isOpen);
    // Right after the win the next level's unlocking must still be pending, and the bar must show
    // the page of the level just won. Otherwise the new star and the unlocking would not be seen
    // in their order.
    EXPECT_FALSE(M::PP()->GetLevelData("1_4")->unlockAnimationPlayed);
    EXPECT_EQ(bar.GetCurrentPage(), bar.GetPageFromLevelNameOnEpisode("1_3"));
    // Each level button has an unlocker of its own. The flight looks like one object that moves,
    // but it ends by showing that of the next level, while the one on the level left behind must
    // be hidden.
    const auto unlockerOf = [&](const char* level) -> Handle<engine::Object> {
        return bar.GetLevelButton(level)->GetUnlocker()->GetObject();
    };
    game.RunUntil([&] { return bar.ScoreAnimated; }, 5);
    game.RunSeconds(1);
    EXPECT_TRUE(M::PP()->GetLevelData("1_4")->unlockAnimationPlayed);
    game.RunUntil([&] { return unlockerOf("1_4")->IsActive(); }, 5, "the unlocker's flight");
    EXPECT_FALSE(unlockerOf("1_3")->IsActive());

    int scoreAnimations = 0;
    // Subscribed after the first score has played, so the counter holds only what a second visit
    // to the map would add. That must be nothing, since the star is no longer new.
    M::EM()->NavbarScoreAnimationEnd.Subscribe(&game, [&] { ++scoreAnimations; });
    game.GoTo(ContentType::MapMenu);
    game.RunSeconds(3);
    EXPECT_EQ(scoreAnimations, 0) << "the new star animates once";
    game.TapAndSettle("CafeMarker/Sign");
    game.TapAndSettle("1_4");
    EXPECT_EQ(M::UI()->briefingPopup->CurrentlyShownLevelID(), "1_4");
}

TEST(LevelBar, AfterAReplayTheBarTurnsToTheLevelToPlayNext) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "a replay won" : "a replay left");
        MapVisit game(Edition::FreeToPlay, "1_5");
        NavbarPopup& bar = *M::UI()->navbarPopup;
        // The two levels have to be on different pages, or the bar would need no turn and both
        // checks below would hold by themselves.
        ASSERT_NE(bar.GetPageFromLevelNameOnEpisode("1_3"), bar.GetPageFromLevelNameOnEpisode("1_5"));
        game.StartLevel("1_3", 1);
        // Gives the replayed level a star at index 1, so the win has something new to show on the
        // way back. The summary flag is what tells a finished replay from one that was left.
        if (finished) M::PP()->GetLevelData("1_3")->stars[1] = 0;
        M::LM()->MainGameplay()->seenSummary = finished;
        game.GoTo(ContentType::MapMenu);
        if (finished) {
            // After a win the bar first stays with the replayed level until its score has played,
            // and turns after that. After a replay that was left there is nothing to show, so the
            // turn is expected without this wait.
            EXPECT_EQ(bar.GetCurrentPage(), bar.GetPageFromLevelNameOnEpisode("1_3")) << "its stars are shown first";
            game.RunUntil([&] { return bar.ScoreAnimated; }, 5);
        }
        game.RunSeconds(1.5f);
        game.Screenshot(finished ? "replay_won_back_on_map" : "replay_left_back_on_map");
        EXPECT_EQ(bar.GetCurrentPage(), bar.GetPageFromLevelNameOnEpisode("1_5"));
        EXPECT_EQ(Game::WhyUntappable(Game::Find("1_5")), "");
    }
}

// Unlike the version that takes objects, this one allows no tolerance: any common area with a
// width and a height above 0 counts. Rectangles that merely share an edge are still apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.Intersection(b);
    return both.Width() > 0 && both.Height() > 0;
}

/// Whether a rectangle reaches into the disc inscribed in another.
bool ReachesIntoDisc(const engine::Rect& rect, const engine::Rect& square) {
    // Finds the point of the rectangle nearest to the centre and compares its distance with the
    // radius. In a square from 0,0 to 10,10 the radius is 5: a rectangle beginning at 9,9 is about
    // 5.7 away and stays outside although it overlaps the corner, while one beginning at 8,8 is
    // about 4.2 away and reaches in.
    const Vec2 centre = (square.min + square.max) / 2.f;
    const Vec2 nearest = glm::clamp(centre, rect.min, rect.max);
    return glm::distance(nearest, centre) < square.Width() / 2;
}

TEST(LevelBar, TheUnlockerFliesUnderThePlacesNameAndRestsWhereItHidesNothing) {
    // The unlocker arcs up from where it stands on the button that it leaves; it must not cross the plank above the
    // strip, which bears the place's name, on any shape of screen. Where it lands it stays inside the strip, on its own
    // button's face, clear of the number, of every other button and of every award.
    for (const auto& [width, height] : {std::pair(1280, 720), {1024, 768}, {2560, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        MapVisit game(Edition::FreeToPlay, "1_3");
        game.SetScreenSize(width, height);
        game.WinCurrentLevel();
        NavbarPopup& bar = *M::UI()->navbarPopup;
        const engine::Rect plank =
            engine::RectTransform::Of(bar.GetObject()->FindDescendant("Location"))->ScreenBounds();
        // Two different unlockers are involved. The one of 1_4 becomes active when the flight is
        // over and so marks its end, and the one of 1_3 lends its sprite by which the flying
        // picture is recognised.
        const Handle<ContentBonus> landed = bar.GetLevelButton("1_4")->GetUnlocker();
        const Handle<engine::Image> unlocker = bar.GetLevelButton("1_3")->GetUnlocker()->BonusIcon();
        int framesInFlight = 0;
        // The condition also does the checking: it runs again as the game moves on, and looks at
        // each picture on the flying canvas that bears the unlocker's sprite. So the whole arc is
        // tested and not just its ends.
        game.RunUntil(
            [&] {
                for (const Handle<engine::Image>& image :
                     M::UI()->flyingCanvasOnTop->GetComponentsInChildren<engine::Image>()) {
                    if (image->sprite != unlocker->sprite) continue;
                    ++framesInFlight;
                    EXPECT_FALSE(Overlap(image->GetComponent<engine::RectTransform>()->ScreenBounds(), plank))
                        << "over the plank, flight frame " << framesInFlight;
                }
                return landed->GetObject()->IsActive();
            },
            5, "the unlocker's flight");
        // Without enough frames in the air the checks above would have seen little or nothing, for
        // instance if the flying picture had another sprite.
        EXPECT_GT(framesInFlight, 10);

        game.RunSeconds(1);
        const engine::Rect rest = engine::RectTransform::Of(landed->GetObject())->ScreenBounds();
        const engine::Rect strip = engine::RectTransform::Of(bar.GetObject()->FindDescendant("Strip"))->ScreenBounds();
        // The common part equals the unlocker's own rectangle only if all of it lies inside the
        // strip, so this single comparison covers all four edges.
        EXPECT_EQ(rest.Intersection(strip), rest) << "cut off by the strip's edge";
        // Below the button's square the frame of the bar begins.
        const engine::Rect square = engine::RectTransform::Of(bar.GetLevelButton("1_4")->GetObject())->ScreenBounds();
        EXPECT_GE(rest.min.y, square.min.y) << "lower than its button";
        const Handle<engine::Object> ownFace = bar.GetLevelButton("1_4")->GetObject()->FindDescendant("Face");
        const engine::Rect face = engine::RectTransform::Of(ownFace)->ScreenBounds();
        EXPECT_TRUE(ReachesIntoDisc(rest, face)) << "floats off its button " << rest.min.x << "," << rest.min.y;
        const engine::Rect number =
            engine::RectTransform::Of(bar.GetLevelButton("1_4")->GetObject()->FindDescendant("Number"))->ScreenBounds();
        EXPECT_FALSE(Overlap(rest, number)) << "over the button's number";
        for (const auto& [level, button] : bar.LevelButtons()) {
            for (const Handle<engine::Image>& image : button->GetComponentsInChildren<engine::Image>()) {
                // Skips the unlocker's own picture, which would overlap itself, and pictures that
                // are switched off or fully transparent and so hide nothing.
                if (image == landed->BonusIcon() || !image->IsActiveAndEnabled() || image->color.a == 0) continue;
                const engine::Rect drawn = image->GetComponent<engine::RectTransform>()->ScreenBounds();
                // Faces and shadows are round, and their square corners are empty, so they are
                // tested as discs; the unlocker may use such a corner. On its own button it is
                // meant to lie on the face, so that pair is left out.
                const bool round = image->GetObject()->Name() == "Face" || image->GetObject()->Name() == "Shadow";
                if (round && level == "1_4") continue;
                EXPECT_FALSE(round ? ReachesIntoDisc(rest, drawn) : Overlap(rest, drawn))
                    << "over " << level << "/" << image->GetObject()->Name();
            }
        }
    }
}

TEST(LevelBar, UnlockingALevelWhileNoMapIsLoadedLeavesTheEnvironmentAlone) {
    MapVisit game(Edition::Premium, "1_3");
    game.EnterQuietLevel("1_3");
    ASSERT_FALSE(M::UI()->mapManager) << "the map is unloaded while a level plays";
    NavbarPopup& bar = *M::UI()->navbarPopup;
    // Refresh gives the bar its buttons while the level is still playing. UnlockLevel then has no
    // map manager to turn to, and must still finish and mark the animation as played.
    bar.Refresh(false);
    ASSERT_TRUE(bar.GetLevelButton("1_2"));
    bar.UnlockLevel("1_2");
    game.RunSeconds(1);
    EXPECT_TRUE(M::PP()->GetLevelData("1_2")->unlockAnimationPlayed);
}

TEST(LevelBar, WithoutLivesAnOpenLevelOffersALifeAndALockedOneSaysItIsLocked) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    M::PP()->GetLevelData("1_1")->stars = {0, 0, 0};
    // Adding the negative of the current count brings the lives to 0, whatever number the player
    // started with.
    M::PP()->AddLifes(-M::PP()->GetLifes());
    game.TapAndSettle("CafeMarker/Sign");
    const Handle<ShopPopup> shop = M::UI()->shopPopup;
    // One level is the next to play and the other was played before. Both need a life, so both
    // must lead to the offer of a single item and not to the briefing.
    for (const char* level : {"1_3", "1_1"}) {
        SCOPED_TRACE(level);
        game.TapAndSettle(level);
        EXPECT_TRUE(shop->isOpen);
        EXPECT_TRUE(shop->GetPanel(ShopPanel::Type::SingleItem)->GetObject()->IsActive());
        EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
        shop->Close();
        game.RunSeconds(1);
    }
    // The lock is checked before the lives: even with none left, a locked level explains itself
    // and does not offer a life that could not open it.
    game.TapAndSettle("1_4");
    EXPECT_FALSE(shop->isOpen);
    EXPECT_TRUE(M::UI()->confirmationPopup->isOpen);
    EXPECT_FALSE(M::UI()->briefingPopup->isOpen);
}

TEST(LevelBar, ALocationWithNoStarsInTheEpisodeOffersNoReward) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    // Opens the bar on a place that has no stars to earn in the current episode. The tap on its
    // gift must not be read as all of 0 stars earned, which would mark the episode as rewarded.
    M::UI()->navbarPopup->Open("location_name_3", nullptr, "", "", "", true);
    game.RunSeconds(1);
    M::UI()->navbarPopup->SetLocationInfoPanel("location_name_3", nullptr, true);
    game.TapAndSettle("Stars/Reward");
    EXPECT_FALSE(M::PP()->IsEpisodeAlreadyRewarded("episode_1"));
}

TEST(Chapters, TheCrownRewardSurvivesAKillDuringItsBanner) {
    MapVisit game(Edition::FreeToPlay, "2_5");
    const auto wealth = [] { return M::PP()->GetVirtualCurrency() + M::PP()->GetPremiumCurrency(); };
    const int before = wealth();
    game.Tap("Chapters");
    // Waits for the mark in the profile and not for the popup, so the game is killed while the
    // banner still plays and before the reward is shown.
    game.RunUntil([] { return M::PP()->GetRewardedEpisodeCrowns().contains("episode_1"); }, 2);
    game.KillAndRestart();
    game.RunUntilContent(ContentType::MainMenu);
    EXPECT_TRUE(M::PP()->GetRewardedEpisodeCrowns().contains("episode_1"));
    // The mark alone would not do: it stops a second payment, so if the money were not saved
    // together with it the player would lose the reward for good.
    EXPECT_GT(wealth(), before);
}

// Back on the map once an episode is over, the chapters open on the banner that announces it: the word is drawn, in
// its letters and within its ribbon, in both editions. The popup hides its window's own title as it opens, and that
// must not be taken for the banner's, which is a ribbon with a title too.
TEST(Chapters, TheCompletedEpisodesBannerSaysSoWithinItsRibbon) {
    for (const Edition edition : {Edition::Premium, Edition::FreeToPlay}) {
        SCOPED_TRACE(engine::EnumName(edition));
        MapVisit game(edition, "2_5");
        M::UI()->chapterPopup->Open();
        const Handle<engine::Object> banner = M::UI()->chapterPopup->GetObject()->FindDescendant("Banner");
        ASSERT_TRUE(banner);
        // The banner grows as it appears, and its rectangle grows with it. Measured before it is
        // almost at full size, it would give a ribbon that is too small for a fair comparison.
        game.RunUntil([&] { return banner->IsActive() && banner->LocalScale().x >= 0.99f; }, 3, "the banner");
        game.RunFrames(2);
        game.Screenshot(fmt::format("completed_banner_{}", engine::EnumName(edition)));

        const engine::Rect ribbon = engine::RectTransform::Of(banner)->ScreenBounds();
        const Handle<engine::Text> title = banner->GetComponentInChildren<engine::Text>();
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->IsActiveAndEnabled());
        // The text is compared with the translated word and then tested for being empty, because
        // two empty strings would be equal as well.
        EXPECT_EQ(title->GetText(), M::LANG()->Item("ui_completed"));
        EXPECT_FALSE(title->GetText().empty());
        EXPECT_GT(title->color.a, 0);
        const engine::Rect box = title->GetRectTransform()->ScreenBounds();
        ASSERT_GT(box.Width(), 0);
        // Works out where the letters stand, in the same way for both directions: the preferred
        // size, limited to the box, is turned from the label's units into those of the screen. A
        // text 80 wide in a box of 100 that covers 150 on the screen gives letters 120 wide around
        // the box's centre.
        const float shownWidth = std::min(title->PreferredWidth(), title->GetRectTransform()->Width());
        const engine::Rect letters = engine::Rect::FromCenter(
            box.Center(), {shownWidth * box.Width() / title->GetRectTransform()->Width(),
                           std::min(title->PreferredHeight(), title->GetRectTransform()->Height()) * box.Height() /
                               title->GetRectTransform()->Height()});
        EXPECT_GT(letters.Width(), 0) << "no letters are drawn";
        EXPECT_GT(letters.Height(), 0) << "no letters are drawn";
        EXPECT_EQ(letters.Intersection(ribbon), letters)
            << "the letters " << letters.min.x << "," << letters.min.y << " " << letters.max.x << "," << letters.max.y
            << " leave the ribbon " << ribbon.min.x << "," << ribbon.min.y << " " << ribbon.max.x << ","
            << ribbon.max.y;
    }
}

TEST(Chapters, UnlockingAnEpisodeSpendsNoMoreCrownsThanAreHeld) {
    // The next episode is reached with every crown of the one before, but not yet paid for; then the game restarts.
    MapVisit game(Edition::FreeToPlay, "2_5");
    PlayerProfile* profile = M::PP();
    for (const std::string& level : PlayerProfile::GetEpisodeLevels("episode_1"))
        profile->GetLevelData(level)->diamond = 0;
    const int crowns = ChapterPopup::GetCrownsStatsForEpisode("episode_1").max;
    ASSERT_GT(crowns, 0);
    // Adds just the difference, so the player ends up with exactly as many crowns as the episode
    // has, however many were held before.
    profile->AddCompletedLevelObjectives(crowns - profile->GetCompletedLevelObjectives());
    profile->AddAnimationUnlockPlayed("episode_1");
    profile->AddRewardedEpisodeCrown("episode_1");
    profile->SetCurrentEpisode("episode_1");
    // The state is set by hand, so it is saved at once; the restart that follows reads the saved
    // profile, and what is not written would be lost. The pointer taken above is fetched again
    // after it.
    profile->ForcedSave();
    game.Restart();
    game.RunUntilContent(ContentType::MainMenu);
    M::UI()->CloseOpenPopups();
    game.RunSeconds(0.5f);
    game.TapAndSettle("Play");

    // Reading the profile has counted the crowns from the reached episode on, so none is held.
    profile = M::PP();
    ASSERT_EQ(profile->GetCompletedLevelObjectives(), 0);
    game.TapAndSettle("Chapters");
    // The unlock goes through although no crown is held. The price therefore cannot simply be
    // taken off, which would leave a count below 0, and the last check expects it to stay at 0.
    game.TapAndSettle("episode_2_name/Lock/Crowns/Unlock");
    EXPECT_TRUE(profile->GetEpisodeAnimationUnlockPlayed().contains("episode_2"));
    EXPECT_EQ(profile->GetCompletedLevelObjectives(), 0);
}

/// A player in the first episode who holds every crown of it, with its reward taken, back on the map.
PlayerProfile& HoldEveryCrownOfTheFirstEpisode(MapVisit& game) {
    // The reward and the unlock are marked as done so that no banner opens over the chapters in
    // the tests that use this. The map is entered last, so its screens are set up from the
    // finished profile. The reference is for the running game and should not be used past a
    // restart.
    PlayerProfile& profile = *M::PP();
    for (const std::string& level : PlayerProfile::GetEpisodeLevels("episode_1"))
        profile.GetLevelData(level)->diamond = 0;
    profile.AddCompletedLevelObjectives(ChapterPopup::GetCrownsStatsForEpisode("episode_1").max);
    profile.AddAnimationUnlockPlayed("episode_1");
    profile.AddRewardedEpisodeCrown("episode_1");
    frontend::EnterEpisode("episode_1");
    game.GoTo(ContentType::MapMenu);
    return profile;
}

// The crowns unlock the next episode, which then fills the bar. The cafe, whose only episode is done and which the
// episode being played has left behind, then leads from its bar to the chapters turned to that done episode, not to
// the one being played, and its card goes back there.
TEST(Chapters, CrownsUnlockAnEpisodeAndThePlaceOfTheDoneOneLeadsBackToIt) {
    MapVisit game(Edition::FreeToPlay, "2_5");
    PlayerProfile& profile = HoldEveryCrownOfTheFirstEpisode(game);

    game.TapAndSettle("Chapters");
    game.Screenshot("chapters");
    game.TapAndSettle("episode_2_name/Lock/Crowns/Unlock");
    // The whole price is paid from the crowns that the helper gave, so none may be left over.
    // Tapping the card afterwards enters the episode, which closes the chapters and fills the bar
    // with its levels.
    EXPECT_EQ(profile.GetCompletedLevelObjectives(), 0);
    game.TapAndSettle("episode_2_name/Card");
    EXPECT_EQ(M::UI()->navbarPopup->LevelButtons().Keys(), PlayerProfile::GetEpisodeLevels("episode_2"));
    ASSERT_EQ(profile.GetCurrentEpisodeId(), "episode_2");
    ASSERT_FALSE(M::UI()->chapterPopup->isOpen);

    game.TapAndSettle("CafeMarker/Sign");
    const auto panel = engine::FindOfType<LocationInfoPanel>();
    ASSERT_EQ(panel->currentLocationName, "location_name_1");
    game.Screenshot("done_place_bar");
    game.TapAndSettle("ToEpisode");
    game.Screenshot("done_place_chapters");
    ASSERT_TRUE(M::UI()->chapterPopup->isOpen);
    // The episode being played stays the chosen one, drawn larger; the strip is turned to the cafe's.
    const float middle = Game::ScreenPointOf(M::UI()->chapterPopup->GetObject()).x;
    // Measures how far a card stands from the middle of the popup, to the left or to the right.
    // The strip is turned to whichever card is nearer, while the scale tells which one is chosen,
    // so the two can be checked apart from each other.
    const auto offMiddle = [&](const char* page) { return std::abs(Game::ScreenPointOf(Game::Find(page)).x - middle); };
    EXPECT_LT(offMiddle("episode_1_name"), offMiddle("episode_2_name")) << "the chapters are turned to another episode";
    EXPECT_GT(Game::Find("episode_2_name")->LocalScale().x, Game::Find("episode_1_name")->LocalScale().x);
    // The card of the done episode has to be free to take a tap although it is not the chosen one,
    // since it is the way back.
    EXPECT_EQ(Game::WhyUntappable(Game::Find("episode_1_name/Card")), "");
    game.TapAndSettle("episode_1_name/Card");
    EXPECT_EQ(profile.GetCurrentEpisodeId(), "episode_1");
    EXPECT_EQ(M::UI()->navbarPopup->LevelButtons().Keys(), PlayerProfile::GetEpisodeLevels("episode_1"));
}

TEST(Chapters, AnArrowWithNoPageBeyondItIsShut) {
    MapVisit game(Edition::FreeToPlay, "1_3");
    // So that no reward for the first episode covers the strip.
    M::PP()->AddRewardedEpisode("episode_0");
    M::PP()->AddRewardedEpisodeCrown("episode_0");
    game.TapAndSettle("Chapters");
    ASSERT_TRUE(M::UI()->chapterPopup->isOpen);
    const HorizontalScrollSnap& strip = *M::UI()->chapterPopup->HorizontalScrollSnap();
    const engine::Button& earlier = *Game::Find("Earlier")->GetComponent<engine::Button>();
    const engine::Button& later = *Game::Find("Later")->GetComponent<engine::Button>();
    ASSERT_GT(strip.PageCount(), 1);
    // The taps are limited by the number of pages, so an arrow that fails to turn the strip ends
    // in a failed check and not in an endless loop.
    for (int tap = 0; tap < strip.PageCount() && strip.CurrentPage() > 0; ++tap) game.TapAndSettle("Earlier");
    ASSERT_EQ(strip.CurrentPage(), 0);
    EXPECT_FALSE(earlier.Interactable());
    EXPECT_TRUE(later.Interactable());
    // Goes on for as long as the arrow allows it, and the page reached must then be the last. This
    // catches an arrow that shuts too early as well as one that stays open too long.
    for (int tap = 0; tap < strip.PageCount() && later.Interactable(); ++tap) game.TapAndSettle("Later");
    EXPECT_EQ(strip.CurrentPage(), strip.PageCount() - 1);
    EXPECT_TRUE(earlier.Interactable());
}

TEST(Chapters, TheBarsLastPageLeadsOnToTheNextEpisodeOnceItIsOpen) {
    MapVisit game(Edition::FreeToPlay, "2_5");
    PlayerProfile& profile = HoldEveryCrownOfTheFirstEpisode(game);
    game.TapAndSettle("Chapters");
    game.TapAndSettle("episode_2_name/Lock/Crowns/Unlock");
    // Leaves the chapters without picking the new episode. It is open now but the first one is
    // still being played, and that is the state in which the bar's last page has to lead on.
    game.PressKey(engine::Key::Escape);
    game.RunSeconds(1);
    ASSERT_FALSE(M::UI()->chapterPopup->isOpen);
    ASSERT_EQ(profile.GetCurrentEpisodeId(), "episode_1");

    // The tailor's first levels close the episode; the bar's next button there turns to the episode after it.
    game.TapAndSettle("TailorMarker/Sign");
    // The same button turns the bar's pages elsewhere. Here no page follows in this episode, so it
    // opens the chapters, and the larger card shows that the next episode was chosen for the
    // player.
    game.TapAndSettle("next button");
    game.Screenshot("next_episode");
    ASSERT_TRUE(M::UI()->chapterPopup->isOpen);
    const auto scale = [](const char* panel) { return Game::Find(panel)->LocalScale().x; };
    EXPECT_GT(scale("episode_2_name"), scale("episode_1_name")) << "the next episode is the one picked";
    game.TapAndSettle("episode_2_name/Card");
    EXPECT_EQ(profile.GetCurrentEpisodeId(), "episode_2");
    EXPECT_EQ(M::UI()->navbarPopup->LevelButtons().Keys(), PlayerProfile::GetEpisodeLevels("episode_2"));
}

}  // namespace

/// Where the lines of a shown text come out of unlike length, as with a word left alone on the last one; empty when
/// they read evenly or it takes a single line.
std::string UnevenLines(engine::Text& text) {
    const std::vector<std::string> lines = text.Lines();
    if (lines.size() < 2) return "";
    std::vector<float> widths;
    for (const std::string& line : lines) {
        // Measures each line by itself in a label of its own with the same style, because the
        // text's own size tells only about the widest line.
        engine::TextLabel label;
        label.SetText(line);
        label.SetStyle(text.Style());
        widths.push_back(label.PreferredSize().x);
    }
    // The shortest line has to be at least half as wide as the longest. With a longest line of
    // 300, one of 160 still passes and one of 120 is reported, together with the text's path and
    // its lines.
    if (std::ranges::min(widths) >= 0.5f * std::ranges::max(widths)) return "";
    return text.GetObject()->Path() + ": " + engine::Join(lines, " / ");
}

/// Every wrapped text shown under `root` that reads unevenly, leaving out those of views that scroll up and down, and
/// those of more than one paragraph, whose lines are evened as a whole and not paragraph by paragraph.
std::vector<std::string> UnevenTextsUnder(engine::Object& root) {
    std::vector<std::string> uneven;
    for (const auto& text : root.GetComponentsInChildren<engine::Text>()) {
        const Handle<engine::ScrollRect> scrollView = text->GetComponentInParent<engine::ScrollRect>();
        if (!text->IsActiveAndEnabled() || (scrollView && scrollView->vertical)) continue;
        // An explicit line break may end a line early by intent, and its width would say nothing
        // about the wrapping.
        if (engine::HasText(text->GetText(), "\n")) continue;
        if (std::string found = UnevenLines(*text); !found.empty()) uneven.push_back(found);
    }
    return uneven;
}

// A text of a few lines in a bubble or a box, such as the map's welcome and a briefing's story, reads in lines of
// about one length, never with a word alone on the last, in scripts that break between words at blanks and in those
// that break between any two letters alike.
TEST(WrappedWords, TheMapsLessonAndTheBriefingReadInLinesOfAboutOneLength) {
    for (const SupportedLanguages language :
         {SupportedLanguages::en, SupportedLanguages::de, SupportedLanguages::ko, SupportedLanguages::ja}) {
        SCOPED_TRACE(engine::EnumName(language));
        // The language is put into the store by the function that prepares the game, so the texts
        // are laid out in it from the start and not switched later.
        MapVisit game(Edition::Premium, "1_2", {}, [language] {
            UseBareLevelScreens();
            engine::Store().SetString(C::LANGUAGE_KEY, C::GetLanguageName(language));
        });
        // The map's first lessons come on the way back from a shift.
        game.EnterQuietLevel("1_2");
        // Failing the level and answering no to the question after it is the short way back to the
        // map, where the lesson is due.
        M::LM()->OnLevelFailed();
        game.RunSeconds(0.5f);
        game.Answer(false);
        game.RunUntilContent(ContentType::MapMenu);
        game.RunUntil(
            [] {
                // Both conditions are needed: the right step may already be the current one before
                // it shows anything, and its text could then not be measured yet.
                const auto step = M::TutorialManager()->CurrentTutorial();
                return step && step->uniqueId == "map_welcome" && step->OnShow();
            },
            10, "the welcome");
        game.RunSeconds(1);
        const Handle<engine::Object> welcome = Game::Find("TutorialObjects/Welcome");
        const Handle<engine::Text> words = welcome->FindDescendant("Text")->GetComponent<engine::Text>();
        ASSERT_EQ(words->GetText(), M::LANG()->Item("tutorial_welcome"));
        // A text of one line is always even, so the check after this one needs at least two lines
        // to mean something.
        EXPECT_GE(words->Lines().size(), 2u) << "nothing to even out";
        EXPECT_THAT(UnevenTextsUnder(*welcome), testing::IsEmpty());
        game.Screenshot("welcome_" + engine::EnumName(language));

        // On through the café's lesson to the briefing of the shift to play.
        game.TapAt(Game::ScreenPointOf(Game::Find("TutorialObjects/Welcome")));
        // During the lesson the input is held except for one button, which the blocker names. Its
        // appearance shows that the next step has begun, and it is also the place to tap.
        game.RunUntil([] { return M::UI()->buttonBlocker->GetExceptionButton(); }, 5, "the café's lesson");
        game.RunSeconds(1);
        game.TapAt(Game::ScreenPointOf(M::UI()->buttonBlocker->GetExceptionButton()->GetObject()));
        game.RunUntil([] { return M::UI()->navbarPopup->isOpen; }, 5, "the level bar");
        game.RunSeconds(1.5f);
        game.TapAndSettle("1_2");
        ASSERT_TRUE(M::UI()->briefingPopup->isOpen);
        game.RunSeconds(1);
        game.Screenshot("briefing_" + engine::EnumName(language));
        // Asked of English alone: in the other languages the story may take another number of
        // lines, and there just the evenness is checked.
        if (language == SupportedLanguages::en) {
            EXPECT_GE(M::UI()->briefingPopup->contentText->Lines().size(), 2u) << "nothing to even out";
        }
        EXPECT_THAT(UnevenTextsUnder(*M::UI()->briefingPopup->GetObject()), testing::IsEmpty());
    }
}

// The chapters' pages name the game's chapter in a title that breaks between its words, or at the hyphen of a name
// that has one, never inside a word that a line can hold, on either shape of screen and in languages of long words.
TEST(WrappedWords, TheChaptersTitlesBreakOnlyBetweenWords) {
    for (const SupportedLanguages language : {SupportedLanguages::en, SupportedLanguages::de, SupportedLanguages::ru}) {
        for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768)}) {
            // The name goes into both the trace and the file of the picture, so each of the six
            // games, three languages on two shapes, can be told apart.
            const std::string name = fmt::format("{}_{}x{}", engine::EnumName(language), width, height);
            SCOPED_TRACE(name);
            MapVisit game(Edition::FreeToPlay, "1_3", {}, [language] {
                UseBareLevels();
                engine::Store().SetString(C::LANGUAGE_KEY, C::GetLanguageName(language));
            });
            game.SetScreenSize(width, height);
            // Marks the crown reward as taken, so that no banner covers the strip when the earlier
            // page is tapped.
            M::PP()->AddRewardedEpisodeCrown("episode_0");
            game.TapAndSettle("Chapters");
            game.TapAndSettle("Window/Earlier");  // from the current episode back to its chapter's own page
            game.Screenshot("chapter_title_" + name);

            const ChapterPopup& popup = *M::UI()->chapterPopup;
            std::vector<std::string> broken;
            int chapterTitles = 0;
            // Looks through each shown text of the popup and not just the titles, so a word broken
            // anywhere on these pages is reported.
            for (const auto& text : popup.GetComponentsInChildren<engine::Text>()) {
                if (!text->IsActiveAndEnabled()) continue;
                for (std::string& found : WordsBrokenIn(*text)) broken.push_back(std::move(found));
                // The game's chapter may be named in other places too, so the title is counted
                // only where it stands inside a chapter's panel. Exactly one is expected below;
                // with none, an empty list of broken words would prove little.
                if (text->GetText() == M::LANG()->Item("season_1_name") && text->GetComponentInParent<ChapterPanel>()) {
                    ++chapterTitles;
                    if (language == SupportedLanguages::en) EXPECT_EQ(text->Lines().size(), 2u) << "nothing to break";
                }
            }
            EXPECT_EQ(chapterTitles, 1);
            EXPECT_THAT(broken, testing::IsEmpty());
        }
    }
}

// The bar counts the stars of the place that it shows, within the episode on show, and the episode's page in the
// chapters counts those of the whole episode: every shift that has stars, the café's extra shift among them, and not
// the goods yard's mystery shift. So the café's 3 of 27 and the tailor's 0 of 12 make the episode's 3 of 39.
TEST(StarCounts, TheBarCountsItsPlaceAndTheChaptersTheWholeEpisode) {
    MapVisit game(Edition::FreeToPlay, "1_4");
    M::PP()->AddRewardedEpisodeCrown("episode_0");
    M::PP()->AddAnimationUnlockPlayed("episode_1");
    // Reads the count beneath the given bar. The level bar and the chapters' card name that label
    // alike, so one function serves both.
    const auto countOn = [](const std::string& bar) { return Game::Find<engine::Text>(bar + "/Count")->GetText(); };
    const auto panel = engine::FindOfType<LocationInfoPanel>();
    game.TapAndSettle("CafeMarker/Sign");
    EXPECT_EQ(countOn("Location/Stars/Bar"), "3/27");
    // The bar starts on the café's first page and turns to the tailor after three taps. The place
    // is asserted before the count is read, so a bar with another number of pages fails here and
    // not with a puzzling count.
    for (int page = 0; page < 3; ++page) game.TapAndSettle("next button");
    ASSERT_EQ(panel->currentLocationName, "location_name_2");
    EXPECT_EQ(countOn("Location/Stars/Bar"), "0/12");
    game.TapAndSettle("Chapters");
    game.Screenshot("episode_stars");
    EXPECT_EQ(countOn("episode_1_name/Card/Progress/Bar"), "3/39");
}
