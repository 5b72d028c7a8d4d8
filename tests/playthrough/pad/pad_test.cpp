#include <gmock/gmock.h>

#include "engine/render/screen.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "core/m.h"
#include "economy/payment/purchase_popup.h"
#include "economy/shop/shop_popup.h"
#include "frontend/briefing/briefing_popup.h"
#include "frontend/level_bar/level_button.h"
#include "frontend/level_bar/navbar_popup.h"
#include "frontend/map/location_marker.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/map_menu.h"
#include "frontend/settings/settings_popup.h"
#include "level/flow/level_manager.h"
#include "level/flow/minigame/minigame.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "profile/player_profile.h"
#include "profile/popups/new_profile_popup.h"
#include "publisher/popups/privacy_policy_popup.h"
#include "support/game/game.h"
#include "support/game/minigames/minigame_player.h"
#include "support/game/minigames/solvers.h"
#include "support/game/player/level_player.h"
#include "support/game/player/pad_hand.h"
#include "support/virtual_pad.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/player_controller.h"
#include "ui/input/selection/flying_selection_frame.h"
#include "ui/input/selection/selectable_object.h"
#include "ui/overlays/button_blocker.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/skinable_widgets.h"

namespace {

using engine::PadButton;

class PadPlay : public EditionTest {};
INSTANTIATE_TEST_SUITE_P(, PadPlay, kBothEditions, testing::PrintToStringParamName());

bool IsShown(const FlyingSelectionFrame& frame) {
    const auto image = frame.GetComponentInChildren<engine::Graphic>();
    return image && image->IsActiveAndEnabled();
}

/// The frame shows, and covers the object exactly.
void ExpectFramed(const FlyingSelectionFrame& frame, engine::Object* object) {
    ASSERT_TRUE(object);
    EXPECT_TRUE(IsShown(frame));
    const engine::Rect framed = frame.GetComponent<engine::RectTransform>()->WorldBounds();
    const engine::Rect wanted = object->GetComponent<engine::RectTransform>()->WorldBounds();
    EXPECT_NEAR(glm::distance(framed.min, wanted.min), 0, 0.01f) << object->Path();
    EXPECT_NEAR(glm::distance(framed.max, wanted.max), 0, 0.01f) << object->Path();
}

TEST_P(PadPlay, TheFirstQuestionIsFramedAndAnswered) {
    Game game({.edition = GetParam(), .config = R"("useController": true)", .showSplash = true, .askConsent = true});
    VirtualPad pad(game);
    game.RunUntil([] { return M::IN() && M::IN()->Initialized(); });
    const Handle<FlyingSelectionFrame> frame = M::IN()->SelectionFrame(0);
    EXPECT_FALSE(IsShown(*frame)) << "with nothing to frame it would stand in the middle of the screen";

    const auto popup = M::UI()->privacyPolicyPopup;
    game.RunUntil([&] { return popup->isOpen; });
    game.RunSeconds(1);
    EXPECT_EQ(M::IN()->CurrentView(), popup);
    EXPECT_TRUE(IsShown(*frame));
    ExpectFramed(*frame, Harness::Find("AcceptPrivacy"));

    pad.Press(PadButton::East);
    EXPECT_TRUE(C::PRIVACY_POLICY_ACCEPTED());
}

TEST_P(PadPlay, ATouchEndsTheSelectionAndTapsStillWork) {
    Game game({.edition = GetParam(), .config = R"("useController": true)", .showSplash = true, .askConsent = true});
    VirtualPad pad(game);
    game.RunUntil([] { return M::UI()->privacyPolicyPopup->isOpen; });
    game.RunSeconds(1);
    pad.Press(PadButton::East);
    game.RunSeconds(2);
    if (GetParam() == Edition::Premium) {
        EXPECT_EQ(PadHand::SelectedName(), M::UI()->newProfilePopup->acceptButton->GetObject()->Path());
        pad.Press(PadButton::East);
        game.RunSeconds(1);
    }
    ASSERT_EQ(PadHand::SelectedName(), Harness::Find("Play")->Path());

    game.TapAt({10, engine::Screen::Size().y / 2});
    EXPECT_FALSE(PadHand::Selected());
    EXPECT_FALSE(IsShown(*M::IN()->SelectionFrame(0)));
    game.Tap("Play");
    game.RunUntil([] { return M::MM()->GetContentType() == ContentType::CutsceneIntro; }, 10, "the story");
}

/// From the title to the map by the pad, where the only way on is to answer what each screen asks.
void ReachTheMap(Game& game, PadHand& hand, LevelPlayer& player) {
    game.RunUntil([] { return M::UI()->privacyPolicyPopup->isOpen; });
    game.RunSeconds(1);
    hand.Press(ActionButtonType::ButtonRight);
    game.RunUntil([] { return !M::UI()->privacyPolicyPopup->isOpen; });
    game.RunSeconds(2);
    // The premium edition asks for a name, which a pad leaves as it is.
    if (const auto naming = FrontPopup().As<NewProfilePopup>()) {
        ASSERT_TRUE(hand.Tap(naming->acceptButton->GetObject()));
        game.RunSeconds(1);
    }
    EXPECT_FALSE(FrontPopup());
    ASSERT_TRUE(hand.Tap(Harness::Find("Play")));
    player.PlayUntil([] { return M::MM()->GetContentType() == ContentType::MapMenu && !M::MM()->IsLoadingScene(); });
}

/// On the map: the lessons, then the level's marker, its button on the level bar and the briefing's start.
void StartFromTheMap(const std::string& level, Game& game, PadHand& hand, LevelPlayer& player) {
    const double deadline = engine::Time::RealNow() + 120;
    while (M::MM()->GetContentType() != ContentType::GamePlay) {
        if (engine::Time::RealNow() > deadline) throw std::runtime_error("the pad could not start " + level);
        game.RunSeconds(1);
        if (player.ObeyTutorial()) continue;
        const Handle<Popup> top = FrontPopup();
        if (const auto bar = top.As<NavbarPopup>()) {
            hand.Tap(bar->GetLevelButton(level)->GetObject());
        } else if (top.As<BriefingPopup>()) {
            hand.Tap(top->GetObject()->FindDescendant("Start"));
        } else if (!top) {
            for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
                if (marker->IsCurrent()) hand.Tap(marker->GetLocationMarkerButton()->GetObject());
            }
        } else {
            hand.Back();
        }
    }
    game.RunUntilContent(ContentType::GamePlay);
}

/// Follows the lessons that the map gives after a level, and closes what they open.
void SettleOnTheMap(Game& game, PadHand& hand, LevelPlayer& player) {
    for (int glance = 0; glance < 30; ++glance) {
        if (!player.ObeyTutorial()) game.RunSeconds(1);
    }
    // A lesson of the map waits beneath a popup, and comes once the popup is gone. What the back key does not close,
    // as the bar and the season's label over the map, stays.
    const auto stays = [](const Popup& popup) { return !popup.closeOnEscape; };
    for (int i = 0; i < 5 && FrontPopup(stays); ++i) {
        hand.Back();
        game.RunSeconds(1);
        player.FollowTutorials();
    }
    // A lesson on the map's buttons takes the bar down as it speaks: the player opens the place again for the next
    // level.
    if (M::UI()->navbarPopup->isOpen) return;
    for (const Handle<LocationMarker>& marker : engine::FindAllOfType<LocationMarker>()) {
        if (marker->IsCurrent()) hand.Tap(marker->GetLocationMarkerButton()->GetObject());
    }
    game.RunUntil([] { return M::UI()->navbarPopup->isOpen; }, 5, "the bar of the current place");
}

TEST_P(PadPlay, FromTheTitleThroughAWonLevelTheShopAndTheSettingsBackToTheMap) {
    Game game({.edition = GetParam(), .config = R"("useController": true)", .showSplash = true, .askConsent = true});
    VirtualPad pad(game);
    PadHand hand(game, pad);
    LevelPlayer player(game, hand);
    ReachTheMap(game, hand, player);
    EXPECT_TRUE(M::PP()->GetLevelData("9_1")->completed) << "the lesson level is played on the way";

    // The free edition goes from the lesson level straight on to the first; its player comes back to it by the map.
    StartFromTheMap("1_1", game, hand, player);
    ASSERT_EQ(M::LM()->LevelID(), "1_1");
    const LevelResult result = player.PlayToResult();
    EXPECT_TRUE(result.won);
    EXPECT_GT(result.score, 0);
    EXPECT_TRUE(result.critter) << "the snail is reached by the stick";
    game.Screenshot(fmt::format("pad_summary_{}", engine::EnumName(GetParam())));
    player.LeaveSummary();
    EXPECT_TRUE(M::PP()->GetLevelData("1_1")->completed);

    SettleOnTheMap(game, hand, player);
    ASSERT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    game.RunSeconds(1);
    // The bar starts the pad on the next level.
    ExpectFramed(*M::IN()->SelectionFrame(0), M::UI()->navbarPopup->GetLevelButton("1_2")->GetObject());
    EXPECT_EQ(M::IN()->CurrentView(), Handle<InputView>(M::UI()->mapMenu.GetHandle().Get()))
        << "closed popups give the pad back to the map";

    // The premium edition sells nothing: its player has every upgrade.
    if (GetParam() == Edition::FreeToPlay) {
        const int coins = M::PP()->GetVirtualCurrency();
        ASSERT_TRUE(hand.Tap(M::UI()->navbarPopup.object->FindDescendant("Upgrades")));
        game.RunUntil([] { return M::UI()->shopPopup->isOpen; }, 10, "the shop");
        game.RunSeconds(1);
        ASSERT_TRUE(hand.Tap(Harness::Find("upgrade_tea/Face")));
        game.RunUntil([] { return M::UI()->PurchasePopup->isOpen; }, 10, "the price");
        game.RunSeconds(1);
        game.Screenshot("pad_shop");
        ASSERT_TRUE(hand.Tap(M::UI()->PurchasePopup->confirmButton->GetObject()));
        game.RunSeconds(2);
        EXPECT_EQ(M::PP()->GetBoughtUpgrades().ValueOr("cafe_tea", -1), 0);
        EXPECT_LT(M::PP()->GetVirtualCurrency(), coins);
        for (int i = 0; i < 3 && M::UI()->shopPopup->isOpen; ++i) {
            hand.Back();
            game.RunSeconds(1);
        }
        EXPECT_FALSE(M::UI()->shopPopup->isOpen);
    }

    const Handle<SettingsPopup> settings = M::UI()->settingsPopup;
    ASSERT_TRUE(hand.Tap(Harness::Find("MapMenu/Menu")));
    game.RunUntil([&] { return settings->IsHalfOpen(); }, 10, "the pause page");
    ASSERT_TRUE(hand.Tap(settings->settingsButton->GetObject()));
    game.RunUntil([&] { return settings->isOpen; }, 10, "the settings");
    game.RunSeconds(1);
    if (GetParam() == Edition::FreeToPlay) {
        const bool musicOff = settings->musicToggle->IsOn();
        ASSERT_TRUE(hand.Tap(settings->musicToggle->GetObject()));
        const Handle<ConfirmationPopup> question = M::UI()->confirmationPopup;
        game.RunUntil([&] { return question->isOpen; }, 10, "the question whether to");
        ASSERT_TRUE(hand.Tap(question->confirmButton->GetObject()));
        game.RunUntil([&] { return M::IN()->CurrentView() == Handle<InputView>(settings.Get()); }, 10, "the settings");
        EXPECT_NE(settings->musicToggle->IsOn(), musicOff);
        EXPECT_EQ(M::PP()->GetCurrentPlayMusic(), musicOff) << "on means that the music is off";
    } else {
        const Handle<engine::Slider> music = settings->musicSlider;
        const float volume = music->Value();
        ASSERT_TRUE(hand.Reach(music->GetComponent<SelectableObject>()));
        pad.Push({-1, 0});
        EXPECT_LT(music->Value(), volume);
    }
    game.Screenshot(fmt::format("pad_settings_{}", engine::EnumName(GetParam())));
    hand.Back();
    game.RunUntil([&] { return !settings->IsHalfOpen(); }, 10, "the settings to close");
    game.RunSeconds(1);

    EXPECT_EQ(M::MM()->GetContentType(), ContentType::MapMenu);
    EXPECT_EQ(M::IN()->CurrentView(), Handle<InputView>(M::UI()->mapMenu.GetHandle().Get()));

    // No level near the start has a minigame that a pad can play, so the player goes to the goods yard, whose story
    // begins with the crows, and comes back to the map from its pause menu.
    game.StartLevel("4_1", 0, TimelineType::Intro);
    bool shooed = false;
    M::EM()->MinigameFinished.Subscribe(&game, [&](Minigame* minigame) {
        shooed = shooed || (minigame->TypeName() == "MinigameHackNSlash" && !minigame->Interrupted());
    });
    const auto crows = [] { return MinigamePlayer::Current().As<MinigameHackNSlash>(); };
    player.PlayUntil([&] { return crows(); }, 120);
    game.RunUntil([&] { return !crows() || crows()->IsActive(); }, 10, "the crows");
    // The fight's lesson comes as it opens, and the pad's confirming press passes it.
    const Handle<ButtonBlocker> blocker = M::UI()->buttonBlocker;
    game.RunUntil([&] { return blocker->WaitsForAnyTap(); }, 10, "the crows' lesson");
    game.RunUntil([] { return !M::IN()->LessonStillUnread(); }, 10, "the lesson read");
    hand.Press(ActionButtonType::ButtonDown);
    game.RunUntil([&] { return !blocker->WaitsForAnyTap(); }, 10, "the crows' lesson passed");
    const double deadline = engine::Time::RealNow() + 180;
    while (crows() && crows()->IsActive() && engine::Time::RealNow() < deadline) FightEnemiesByPad(pad, *crows());
    EXPECT_TRUE(shooed);
    // The back button asks whether to leave the level.
    hand.Back();
    const Handle<ConfirmationPopup> leave = M::UI()->confirmationPopup;
    game.RunUntil([&] { return leave->isOpen; }, 10, "the question whether to leave");
    game.RunSeconds(1);
    game.Screenshot(fmt::format("pad_leave_{}", engine::EnumName(GetParam())));
    ASSERT_TRUE(hand.Tap(leave->confirmButton->GetObject()));
    game.RunUntilContent(ContentType::MapMenu);
    EXPECT_THAT(game.TakeProblems(), testing::IsEmpty());
}

}  // namespace
