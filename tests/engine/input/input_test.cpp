#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "engine/host/sdl_input.h"

#include "support/runtime_test.h"

using namespace engine;
using namespace engine::input;

class Controls : public RuntimeTest {
protected:
    void Post(std::initializer_list<Report> reports) {
        for (const Report& report : reports) controls.Post(report);
    }
    /// One letter for each of the next frames: pressed, held, released, or "-".
    std::string Watch(int frames, const std::function<ButtonState()>& read) {
        std::string history;
        while (frames-- > 0) {
            RunFrames();
            history += read().pressed ? 'p' : read().held ? 'h' : read().released ? 'r' : '-';
        }
        return history;
    }

    Input& controls = Service<Input>();
};

TEST_F(Controls, ClicksWithinOneFrameAreAllSeenWhereTheyHappened) {
    Post(
        {PointerMove{{10, 20}}, PointerButton{true}, PointerButton{false}, PointerMove{{30, 40}}, PointerButton{true}});
    EXPECT_EQ(Watch(2, [&] { return controls.Mouse(); }), "pr");
    EXPECT_EQ(controls.PointerPosition(), Vec2(10, 20));
    EXPECT_EQ(Watch(2, [&] { return controls.Mouse(); }), "ph");
    EXPECT_EQ(controls.PointerPosition(), Vec2(30, 40));
}

TEST_F(Controls, OnlyTheFirstFingerIsThePointer) {
    Post({Finger{7, {1, 1}, true}, Finger{8, {2, 2}, true}, Finger{9, {3, 3}, true}});
    EXPECT_EQ(Watch(2, [&] { return controls.Mouse(); }), "ph");
    EXPECT_EQ(controls.Touches().size(), 3u);

    Post({Finger{8, {5, 5}, false}, Finger{7, {4, 4}, false}, Finger{9, {6, 6}, true}});
    EXPECT_EQ(Watch(2, [&] { return controls.Mouse(); }), "r-");
    EXPECT_EQ(controls.PointerPosition(), Vec2(4, 4));
    EXPECT_EQ(controls.Touches().at(0).position, Vec2(6, 6));
}

// A quick typist's keys come faster than frames: each letter's key goes down and up, a letter typed twice goes down
// again before the frame has seen it up, and the text comes between. All of it is typed in the next frame, with the
// editing keys in their places, while each key's own changes still come one a frame.
TEST_F(Controls, QuickTypingAllArrivesInTheNextFrameInOrder) {
    const auto letter = [](Key key, const char* text) {
        return std::vector<Report>{KeyChange{key, true}, Text{text}, KeyChange{key, false}};
    };
    std::vector<Report> reports{KeyChange{Key::Shift, true}};
    for (const auto& part :
         {letter(Key::T, "T"), letter(Key::E, "e"), letter(Key::S, "s"), letter(Key::S, "s"),
          std::vector<Report>{KeyChange{Key::Backspace, true}, KeyChange{Key::Backspace, false}}, letter(Key::A, "ñ"),
          std::vector<Report>{KeyChange{Key::Control, true}}, letter(Key::A, "")}) {
        reports.insert(reports.end(), part.begin(), part.end());
    }
    for (const Report& report : reports) controls.Post(report);

    RunFrames();
    std::string edits;
    for (const Input::Stroke& stroke : controls.Strokes()) {
        if (stroke.key == Key::Backspace) edits += "<";
        if (stroke.key == Key::A && stroke.control) edits += "^A";
        edits += stroke.text;
    }
    EXPECT_EQ(edits, "Tess<ñ^A");
    EXPECT_EQ(controls.TypedText(), "Tessñ");
    EXPECT_TRUE(controls.Struck(Key::Backspace));

    // The keys themselves go down and up a frame at a time, and the text that they typed is not typed again.
    std::string typedLater;
    EXPECT_EQ(Watch(5,
                    [&] {
                        typedLater += controls.TypedText();
                        return controls.Keyboard(Key::S);
                    }),
              "-prpr");
    EXPECT_EQ(typedLater, "");
}

// A key that goes down and up before a frame has run is still seen pressed for a frame, then released.
TEST_F(Controls, AKeyPressedAndReleasedWithinAFrameIsKept) {
    Post({KeyChange{Key::Escape, true}, KeyChange{Key::Escape, false}});
    EXPECT_EQ(Watch(3, [&] { return controls.Player(0).Button("Escape"); }), "pr-");
}

TEST_F(Controls, KeyboardIsTheFirstPlayersPadExceptWhileTyping) {
    Post({KeyChange{Key::Space, true}, KeyChange{Key::Left, true}, KeyChange{Key::Escape, true}});
    RunFrames(3);
    EXPECT_TRUE(controls.Player(0).Button("Attack").held);
    EXPECT_EQ(controls.Player(0).Axis("Move Horizontal"), -1);
    EXPECT_FALSE(controls.Player(1).Button("Attack").held);

    controls.SetTextEntry(true);
    EXPECT_FALSE(controls.Player(0).Button("Attack").held);
    EXPECT_EQ(controls.Player(0).Axis("Move Horizontal"), 0);
    EXPECT_TRUE(controls.Player(0).Button("Escape").held);
}

/// Real SDL events, from pads that exist only in software.
class SdlControls : public Controls {
protected:
    SdlControls() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

    SDL_Joystick* PlugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        Pump();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    void Pump() {
        for (SDL_Event event; SDL_PollEvent(&event);) sdl.Handle(event, {800, 600}, controls);
        RunFrames();
    }

    SdlInput sdl;
};

TEST_F(SdlControls, PadsGoToPlayersAndUnpluggingLetsGo) {
    SDL_Joystick* first = PlugIn();
    SDL_Joystick* second = PlugIn();
    ASSERT_TRUE(first && second);
    std::vector<int> disconnected;
    controls.ControllerDisconnected.Subscribe(this, [&](int player) { disconnected.push_back(player); });

    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_TRUE(controls.Player(0).Button("Action Right").pressed);
    EXPECT_EQ(controls.Player(0).Axis("Move Vertical"), 1);
    EXPECT_FALSE(controls.Player(1).Button("Action Right").held);
    EXPECT_TRUE(controls.Button("P2Click").pressed);

    SDL_JoystickDetachVirtual(0);
    Pump();
    EXPECT_THAT(disconnected, testing::ElementsAre(0));
    EXPECT_TRUE(controls.Player(0).Button("Action Right").released);
    EXPECT_EQ(controls.Player(0).Axis("Move Vertical"), 0);
    EXPECT_TRUE(controls.Player(1).Button("Action Down").held);

    PlugIn();
    EXPECT_TRUE(controls.Player(0).HasPad());
}

TEST_F(SdlControls, MouseIsMeasuredFromTheLowerLeft) {
    SDL_Event click{};
    click.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 200, .y = 150};
    SDL_PushEvent(&click);
    Pump();
    EXPECT_TRUE(controls.Mouse().pressed);
    EXPECT_EQ(controls.PointerPosition(), Vec2(200, 450));
}
