/*
 * Plays whole levels through simulated taps and a virtual SDL pad and checks what the input layer
 * makes of them. A tap goes in as a screen point, and what comes out is read from the event that
 * announces a scheduled station, which the fixture collects as text. Most checks therefore compare
 * a string of station names: an empty one means that nothing was scheduled, a repeated name that
 * something answered twice. The pad fixture builds on the tap fixture and feeds real SDL events to
 * the engine before it runs frames.
 */
#include "engine/host/sdl_input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

#include "frontend/settings/settings_popup.h"
#include "level/flow/minigame_time_management.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/world/mechanics/item_cooker.h"
#include "level/world/shift.h"
#include "ui/camera/camera_manager.h"
#include "ui/input/click_callback.h"
#include "ui/input/cursor/controller_cursor.h"
#include "ui/input/input_manager.h"
#include "ui/input/input_view.h"
#include "ui/input/selection/selectable_slot.h"
#include "ui/overlays/button_blocker.h"
#include "ui/ui_manager.h"

// Opens a level, waits until it takes input, and from then on records each station that is
// scheduled. Reading the record empties it, so each check covers just the taps since the one
// before.
class Taps : public Shift {
protected:
    void Open(const std::vector<std::string>& rows = {}, const std::string& overrides = "{}") {
        Shift::Open(rows, overrides);
        game.RunUntil([] { return !M::UI()->curtain->GetObject()->IsActive(); });
        // The camera has to be still as well, since TapWorld converts through its current position
        // and the point would be out of date by the time the tap lands.
        game.RunUntil([] { return M::IN()->controlAllowed && !M::CM()->isMoving(); });
        // Subscribed after the waits, so that nothing scheduled while the level opens gets into
        // the record.
        M::EM()->OperativeTargetAdded.Subscribe(
            &game, [this](OperativeTarget* station, Operative*) { sent += station->Name() + " "; });
    }
    /// The stations that were scheduled since the last call.
    std::string TakeSent() { return engine::Trim(std::exchange(sent, {})); }
    void TapWorld(Vec2 point) { game.TapAt(M::CM()->MainCamera()->WorldToScreenPoint({point, 0})); }

    // Names in the order of scheduling, each followed by a blank: "Tea Tart " after two stations,
    // which TakeSent trims to "Tea Tart".
    std::string sent;
};

TEST_F(Taps, BetweenTwoStationsTheNearerWinsUnlessAnOrderNeedsTheOther) {
    Open({"ORDER,1,Otter,Table1,Tart"});
    const engine::Rect tea = Find<engine::Collider>("Tea")->Bounds();
    // Just inside the right edge of Tea. The same point is tapped twice below, so only the state
    // of the orders can account for the different answers.
    const Vec2 insideTea{tea.max.x - 0.05f, tea.Center().y};
    TapWorld(insideTea);
    EXPECT_EQ(TakeSent(), "Tea");

    RunUntilOrdering("Table1");
    TapWorld(insideTea);
    EXPECT_EQ(TakeSent(), "Tart");
}

TEST_F(Taps, ACookerIgnoresTapsWhileItCooksAndStopsWhenItsItemIsAskedFor) {
    Open();
    const auto oven = Find<ItemCooker>("Oven");
    game.Tap(oven);
    game.RunUntil([&] { return oven->currentSate == CookerState::Cooking; });
    game.Tap(oven);
    // Two taps but one name: had the cooking oven answered too, this would read "Oven Oven".
    EXPECT_EQ(TakeSent(), "Oven");

    game.RunUntil([&] { return oven->currentSate == CookerState::Done; });
    // Once the item is done, the tap both stops the cooker and schedules the station again.
    game.Tap(oven);
    EXPECT_TRUE(oven->stopped);
    EXPECT_EQ(TakeSent(), "Oven");
}

TEST_F(Taps, AnOrderBubbleSendsTheOperativeToItsSpot) {
    Open({"ORDER,,Otter,Table1,Tea"});
    const auto guest = RunUntilOrdering("Table1");
    game.RunSeconds(1);
    game.Tap(guest->Bubble());
    EXPECT_EQ(TakeSent(), "Table1");
}

TEST_F(Taps, WithoutControlOnlyCallbacksThatAreNotForGameplayAnswer) {
    Open();
    // Tea now has two things that could answer a tap, the station and this callback, and the test
    // tells them apart by sent and events.
    const auto callback = Harness::Find("Tea")->AddComponent<ClickCallback>();
    std::string events;
    callback->AddAction(ActionButtonEventType::ButtonDown, {&game, [&] { events += "down "; }});
    callback->AddAction(ActionButtonEventType::ButtonUp, {&game, [&] { events += "up"; }});

    M::IN()->controlAllowed = false;
    game.Tap("Tea");
    // The first tap has to get through without control, the second must not. If both did, events
    // would be "down updown up".
    callback->gameplayOnly = true;
    game.Tap("Tea");
    EXPECT_EQ(events, "down up");
    EXPECT_EQ(TakeSent(), "");
}

TEST_F(Taps, ReplacedControllersNoLongerAnswerForcedClicks) {
    Open();
    const auto replaced = M::IN()->GetAllControllers();
    M::IN()->SetSingleplayerInput();
    M::EM()->OnTutorialClickForced(Harness::Find("Tea"));
    // A single name shows that one controller answered. A replaced one that still listened would
    // make it "Tea Tea".
    EXPECT_EQ(TakeSent(), "Tea");
}

TEST_F(Taps, AButtonOverAStationKeepsThePressToItself) {
    Open();
    // A template that exists just for this test and takes everything from the plain button.
    engine::Files::Override("templates/test/lid.json", R"({"template": "ui/button"})");
    const auto lid = engine::Instantiate(engine::Templates::Load("test/lid").Get(), M::UI()->tutorialLayer);
    const Vec2 point = game.ScreenPointOf(Harness::Find("Tea"));
    // SetLocalPosition works in the parent's space, so the screen point is converted with the
    // parent's transform, not the lid's own.
    lid->SetLocalPosition({engine::RectTransform::Of(lid->Parent())->ScreenToLocal(point), 0});
    game.RunFrames();
    game.TapAt(point);
    EXPECT_EQ(TakeSent(), "");

    // The counter-check: with the lid gone the same point reaches Tea, so the empty result above
    // was the lid's doing and not a miss.
    lid->SetActive(false);
    game.TapAt(point);
    EXPECT_EQ(TakeSent(), "Tea");
}

TEST_F(Taps, ThePressOnTheBlockerReachesItsExceptionInTheLevel) {
    Open();
    const auto camera = M::CM()->MainCamera();
    const Handle<engine::Object> bell = engine::Object::Create("Bell");
    // Above the middle of the view by 0.6 of the orthographic size: 3 units up for a size of 5.
    // The collider added next gives the tap something to hit.
    bell->SetPosition({Vec2(camera->Position()) + Vec2(0, camera->orthographicSize * 0.6f), 0});
    bell->AddComponent<engine::BoxCollider>();
    const auto callback = bell->AddComponent<ClickCallback>();
    std::string events;
    callback->AddAction(ActionButtonEventType::ButtonDown, {&game, [&] { events += "down "; }});
    callback->AddAction(ActionButtonEventType::ButtonUp, {&game, [&] { events += "up"; }});
    // The callback passed here is the exception that the blocker lets through; the bell itself
    // lies in the level, beneath the interface.
    M::UI()->buttonBlocker->Show(callback);
    TapWorld(bell->Position());
    EXPECT_EQ(events, "down up");
}

TEST_F(Taps, LosingTheFocusOrMinimisingPausesUnlessTheBlockerIsUp) {
    Open();
    engine::Runtime& runtime = game.Host().GetRuntime();
    const std::pair<const char*, std::function<void()>> ways[] = {{"focus lost", [&] { runtime.NotifyFocus(false); }},
                                                                  {"minimised", [&] { runtime.NotifyPause(true); }}};
    // Both ways run in the same level, so each pass has to end with the menu closed and time
    // running, or the first check of the next pass fails.
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        M::UI()->buttonBlocker->Show();
        leave();
        EXPECT_EQ(engine::Time::Scale(), 1);

        M::UI()->buttonBlocker->Hide();
        leave();
        EXPECT_EQ(engine::Time::Scale(), 0);
        // The pause has to hold back taps on stations as well as time.
        TapWorld(Find<engine::Collider>("Tea")->Bounds().Center());
        EXPECT_EQ(TakeSent(), "");
        runtime.NotifyPause(false);
        M::UI()->settingsPopup->Close();
        game.RunSeconds(1);
        EXPECT_EQ(engine::Time::Scale(), 1) << "the level goes on once the menu is closed";
    }
}

/// The level played with a pad that SDL takes for a real one.
class PadTaps : public Taps {
protected:
    PadTaps() {
        Open();
        M::CFG()->mainConfig->useController = true;
        // Without this hint SDL drops joystick input while no window of the program has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        // This must come before the lookup below: SDL_JoystickFromInstanceID finds only joysticks
        // that are already open, and it is the handling of the pumped events that opens this one.
        Pump();
        _pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }

    // Changes the button and leaves it so; the bumper test relies on that to keep its cursor up
    // while it uses the stick and another button.
    void Hold(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(_pad, button, down);
        Pump();
    }
    // Each half is pumped on its own, so the game runs frames with the button down before it comes
    // up.
    void Press(SDL_GameControllerButton button) {
        Hold(button, true);
        Hold(button, false);
    }
    // Takes a direction with up positive and components from -1 to 1. SDL counts down as positive,
    // hence the minus: {0, 1} sets the vertical axis to -32767.
    void Tilt(Vec2 stick) {
        SDL_JoystickSetVirtualAxis(_pad, SDL_CONTROLLER_AXIS_LEFTX, Sint16(stick.x * SDL_JOYSTICK_AXIS_MAX));
        SDL_JoystickSetVirtualAxis(_pad, SDL_CONTROLLER_AXIS_LEFTY, Sint16(-stick.y * SDL_JOYSTICK_AXIS_MAX));
        Pump();
    }
    void Unplug() {
        // Detaches by device index, not by instance, so the pad has to be the first joystick that
        // SDL lists.
        SDL_JoystickDetachVirtual(0);
        Pump();
    }

private:
    // Hands every waiting SDL event to the engine's input and then runs frames so that the game
    // reacts. Each change to the pad needs this call to have an effect.
    void Pump() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            _sdl.Handle(event, engine::Screen::Size(), engine::Service<engine::Input>());
        }
        game.RunFrames(2);
    }

    engine::SdlInput _sdl;
    SDL_Joystick* _pad = nullptr;
};

TEST_F(PadTaps, TheStickSelectsStationsAndAFaceButtonSendsOdile) {
    const auto tea = Harness::Find("Tea"), tart = Harness::Find("Tart");
    // A known starting point, so that the tilt below has a definite direction to go in.
    M::IN()->SetSelectableObject(tea->GetComponent<SelectableSlot>()->accessor);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(TakeSent(), "Tea");

    Tilt(engine::Normalized(Vec2(tart->Position() - tea->Position())));
    // Lets go of the stick before the press, so the selection is no longer being steered.
    Tilt({0, 0});
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(TakeSent(), "Tart");
    game.Screenshot("gamepad");
}

TEST_F(PadTaps, TheBumperHoldsACursorThatReachesStationsUntilThePadIsUnplugged) {
    const auto cursor = M::IN()->controllerCursor;
    Hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_TRUE(cursor->IsActive());
    // Worked out anew on each call, because the cursor moves. The stick's direction is set once,
    // and the wait then watches the remaining distance shrink below 0.3.
    const auto way = [&] { return Vec2(Harness::Find("Oven")->Position() - cursor->Position()); };
    Tilt(engine::Normalized(way()));
    game.RunUntil([&] { return glm::length(way()) < 0.3f; }, 5);
    Tilt({0, 0});
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(TakeSent(), "Oven");

    Unplug();
    // The bumper was never released, so it is the loss of the pad that puts the cursor away.
    EXPECT_FALSE(cursor->IsActive());
    const auto pauseMenu = M::UI()->settingsPopup;
    ASSERT_TRUE(pauseMenu->IsHalfOpen()) << "a level that loses its pad stops";
    game.Tap(pauseMenu->continueButton.Get());
    game.RunUntil([&] { return !pauseMenu->IsHalfOpen() && engine::Time::Scale() == 1; }, 5);
    // After the pad is gone, plain taps have to work again.
    game.Tap("Tea");
    EXPECT_EQ(TakeSent(), "Tea");
}

TEST(ShippedLocations, OfferEveryStationToAGamepad) {
    for (const char* level : {"9_1", "1_1", "2_1", "3_1"}) {
        Game game({.config = R"("useController": true)"});
        game.StartLevel(level);
        game.RunUntil([] { return M::IN()->CurrentView() == M::LM()->MainGameplay(); });
        const auto accessors = engine::FindAllOfType<SelectableSlotRaycastAccessor>();
        // Without this check a level where no accessor is found would pass, as the loop would have
        // nothing to test.
        EXPECT_FALSE(accessors.empty()) << level;
        for (const auto& accessor : accessors) {
            EXPECT_TRUE(M::IN()->CurrentView()->HasSelectableObject(accessor)) << accessor->GetObject()->Path();
        }
    }
}
