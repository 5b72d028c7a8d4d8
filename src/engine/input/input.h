#pragma once

#include "engine/engine.h"
#include "engine/input/input_event.h"
#include "engine/input/input_player.h"

namespace engine {

/// A pointer's click button as content names it: "JoystickButton0", "P2Click", "P3Click" or "P4Click". Content that
/// names another fails to load.
struct ClickButtonName {
    std::string name;
};
void ReadValue(const Json& json, ClickButtonName& value);

/// The mouse, fingers, keyboard and gamepads as they stand in the current frame; reach it with `Service<Input>()`.
///
/// No press is lost to a slow frame: a button changes at most once per frame and later reports wait their turn.
/// Typing does not wait: every stroke and every piece of text that has come in is handed over in the next frame, in
/// the order it came. Positions are screen pixels from the lower left corner.
class Input : public System {
public:
    static constexpr int kMaxPlayers = 4;

    struct Touch {
        std::int64_t id;
        Vec2 position;
    };

    /// One step of typing: a key that went down or repeated, or else a piece of typed text as UTF-8.
    struct Stroke {
        std::optional<Key> key;
        /// A control key was down as the key was struck.
        bool control = false;
        std::string text;
    };

    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The pointer. The first finger on the screen is the pointer and its left button too.
    Vec2 PointerPosition() const { return _pointer; }
    ButtonState Mouse(MouseButton button = MouseButton::Left) const { return _mouse[static_cast<size_t>(button)]; }
    bool PointerIsFinger() const { return _pointerIsFinger; }
    /// The touch that is the pointer, while it is down.
    std::optional<std::int64_t> PointerFinger() const { return _pointerFinger; }
    Vec2 ScrollDelta() const { return _scroll; }
    const std::vector<Touch>& Touches() const { return _touches; }

    // The keyboard.
    ButtonState Keyboard(Key key) const { return _keys[static_cast<size_t>(key)]; }
    /// This frame's typing, all that has come in since the last frame, in order: what text editing wants.
    const std::vector<Stroke>& Strokes() const { return _strokes; }
    /// Whether the key went down or auto-repeated this frame.
    bool Struck(Key key) const;
    /// This frame's typed text, as UTF-8.
    const std::string& TypedText() const { return _typedText; }
    /// Set while a text field is edited: the host offers its input method and keys stop acting as a gamepad.
    void SetTextEntry(bool active) { _textEntry = active; }
    bool TextEntry() const { return _textEntry; }

    // Gamepads. A pad that is plugged in goes to the first player without one.
    const InputPlayer& Player(int id) const { return _players.at(id); }
    int PlayerCount() const { return static_cast<int>(_players.size()); }
    /// A pointer's click button: "JoystickButton0", "P2Click", "P3Click" or "P4Click" for players 0 to 3.
    ButtonState Button(std::string_view name) const;
    ButtonState Button(const ClickButtonName& button) const { return Button(button.name); }
    /// Raised with the player's id.
    Event<int> ControllerDisconnected;

    // For hosts and tests.
    void Post(input::Report report) { _reports.push_back({std::move(report), Time::Frame()}); }
    bool HasPendingReports() const { return !_reports.empty(); }
    /// The last frame that had run when the pointer's latest press was handed over: for a press that waited its turn
    /// behind others, an earlier one than the frame before this.
    int PressPostedAfter() const { return _pressPostedAfter; }

private:
    void OnPhase(Phase phase) override;
    void ForgetLastFrame();
    /// Takes the typing out of the reports that came in since the last frame.
    void ReadStrokes();

    // Each gives false, and changes nothing, when the report has to wait for the next frame.
    bool Apply(const input::PointerMove& move);
    bool Apply(const input::PointerButton& change);
    bool Apply(const input::Scroll& scroll);
    bool Apply(const input::Finger& finger);
    bool Apply(const input::KeyChange& change);
    bool Apply(const input::Text& text);
    bool Apply(const input::PadConnection& connection);
    bool Apply(const input::PadButtonChange& change);
    bool Apply(const input::PadAxisMove& move);

    InputPlayer* PlayerWithPad(std::optional<int> pad);

    struct Posted {
        input::Report report;
        int frame;
        bool strokeRead = false;
    };
    std::deque<Posted> _reports;
    int _pressPostedAfter = 0;
    Vec2 _pointer{0, 0};
    Vec2 _scroll{0, 0};
    std::array<ButtonState, static_cast<size_t>(MouseButton::Count)> _mouse{};
    std::vector<Touch> _touches;
    std::optional<std::int64_t> _pointerFinger;
    bool _pointerIsFinger = false;
    std::array<ButtonState, static_cast<size_t>(Key::Count)> _keys{};
    std::vector<Stroke> _strokes;
    bool _controlInStrokes = false;
    std::string _typedText;
    bool _textEntry = false;
    std::vector<InputPlayer> _players;
};

}  // namespace engine
