/*
 * Turns queued input reports into the button, pointer, touch, typing and gamepad state of one
 * frame. In the input phase last frame's changes are cleared, typing is read from the whole queue,
 * and then reports are applied from the front until one has to wait. A report that waits holds
 * back all those behind it, whatever their device, so their order is kept. Typing is read ahead of
 * that, so it can run ahead of the key states.
 */
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, Input::kMaxPlayers> kClickButtons{"JoystickButton0", "P2Click", "P3Click",
                                                                         "P4Click"};

/// False when the button has already changed this frame and cannot change back yet.
bool Change(ButtonState& state, bool down) {
    // A repeated down report for a held key ends here: it is used up without a second press.
    if (state.held == down) return true;
    if (state.Changed()) return false;
    // Down, up and down again posted within one frame show as pressed, released and pressed over
    // three frames.
    state = {.pressed = down, .held = down, .released = !down};
    return true;
}

void ForgetChanges(std::span<ButtonState> states) {
    for (ButtonState& state : states) state.pressed = state.released = false;
}

}  // namespace

Input::Input() {
    for (int id = 0; id < kMaxPlayers; ++id) _players.emplace_back(*this, id);
}

void ReadValue(const Json& json, ClickButtonName& value) {
    ReadValue(json, value.name);
    if (IndexOf(kClickButtons, value.name) < 0)
        json.Fail("there is no click button \"" + value.name + "\"; there are " +
                  Join({kClickButtons.begin(), kClickButtons.end()}, ", "));
}

// The name's index is the player's id, so "P2Click" reads player 1; an unknown name gives a button
// at rest.
ButtonState Input::Button(std::string_view name) const {
    const int player = IndexOf(kClickButtons, name);
    return player < 0 ? ButtonState{} : Player(player).Button(PadButton::South);
}

bool Input::Struck(Key key) const {
    return std::ranges::any_of(_strokes, [key](const Stroke& stroke) { return stroke.key == key; });
}

void Input::OnPhase(Phase phase) {
    if (phase != Phase::Input) return;
    // Clearing comes first, since a change left from last frame would make `Change` refuse the
    // next one. Strokes are read before the loop removes reports.
    ForgetLastFrame();
    ReadStrokes();
    while (!_reports.empty()) {
        const bool pressedBefore = Mouse().pressed;
        if (!std::visit([this](const auto& report) { return Apply(report); }, _reports.front().report)) break;
        if (!pressedBefore && Mouse().pressed) _pressPostedAfter = _reports.front().frame;
        _reports.pop_front();
    }
}

void Input::ForgetLastFrame() {
    ForgetChanges(_mouse);
    ForgetChanges(_keys);
    for (InputPlayer& player : _players) ForgetChanges(player._buttons);
    _scroll = {0, 0};
    _strokes.clear();
    _typedText.clear();
}

// The keys' own changes may wait behind one another, as a letter typed twice goes down, up and down again; the text
// that they type goes into the field at once, with the editing keys in their places among it.
void Input::ReadStrokes() {
    for (Posted& posted : _reports) {
        // Reports that waited are still queued from earlier frames; the mark keeps them from being
        // typed twice.
        if (std::exchange(posted.strokeRead, true)) continue;
        if (const auto* change = std::get_if<input::KeyChange>(&posted.report)) {
            // Tracked apart from `_keys`, which may lag behind while key changes wait.
            if (change->key == Key::Control) _controlInStrokes = change->down;
            if (change->down) _strokes.push_back({.key = change->key, .control = _controlInStrokes});
        } else if (const auto* text = std::get_if<input::Text>(&posted.report)) {
            // Text joins the previous piece unless a key came between: key A, "a", "b" gives two
            // strokes, A and "ab".
            if (_strokes.empty() || _strokes.back().key) _strokes.emplace_back();
            _strokes.back().text += text->utf8;
            _typedText += text->utf8;
        }
    }
}

bool Input::Apply(const input::PointerMove& move) {
    if (_pointerFinger) return true;
    // A press must be seen where it happened.
    if (Mouse().Changed()) return false;
    _pointer = move.position;
    _pointerIsFinger = false;
    return true;
}

bool Input::Apply(const input::PointerButton& change) {
    return Change(_mouse[static_cast<size_t>(change.button)], change.down);
}

bool Input::Apply(const input::Scroll& scroll) {
    _scroll += scroll.delta;
    return true;
}

bool Input::Apply(const input::Finger& finger) {
    // A second finger does not take over when the first lifts; a new pointer finger needs all
    // touches gone.
    const bool isPointer = _pointerFinger == finger.id || (finger.down && _touches.empty());
    if (isPointer) {
        // Leaving before anything is altered lets the report be retried whole, and means the
        // button change below cannot be refused.
        if (Mouse().Changed()) return false;
        Apply(input::PointerButton{finger.down});
        _pointer = finger.position;
        _pointerIsFinger = true;
        _pointerFinger = finger.down ? std::optional(finger.id) : std::nullopt;
    }

    const auto touch =
        std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.id == finger.id; });
    if (touch == _touches.end()) {
        if (finger.down) _touches.push_back({finger.id, finger.position});
    } else if (finger.down) {
        touch->position = finger.position;
    } else {
        _touches.erase(touch);
    }
    return true;
}

bool Input::Apply(const input::KeyChange& change) {
    return Change(_keys[static_cast<size_t>(change.key)], change.down);
}

// Read with the strokes.
bool Input::Apply(const input::Text& /*text*/) { return true; }

bool Input::Apply(const input::PadConnection& connection) {
    InputPlayer* owner = PlayerWithPad(connection.pad);
    if (connection.connected) {
        // A pad that already has a player keeps it; with no player free, the pad is ignored.
        InputPlayer* free = owner ? nullptr : PlayerWithPad(std::nullopt);
        if (free) free->_pad = connection.pad;
    } else if (owner) {
        // Held buttons come up at once, without waiting a turn.
        for (ButtonState& button : owner->_buttons) button = {.released = button.held || button.released};
        owner->_axes = {};
        // The pad is let go before the event, so handlers find the player without one.
        owner->_pad.reset();
        Guarded(nullptr, "ControllerDisconnected", [&] { ControllerDisconnected.Raise(owner->Id()); });
    }
    return true;
}

bool Input::Apply(const input::PadButtonChange& change) {
    InputPlayer* player = PlayerWithPad(change.pad);
    // Reports from a pad without a player are used up, or they would block the queue.
    return !player || Change(player->_buttons[static_cast<size_t>(change.button)], change.down);
}

bool Input::Apply(const input::PadAxisMove& move) {
    if (InputPlayer* player = PlayerWithPad(move.pad)) player->_axes[static_cast<size_t>(move.axis)] = move.value;
    return true;
}

InputPlayer* Input::PlayerWithPad(std::optional<int> pad) {
    for (InputPlayer& player : _players) {
        if (player._pad == pad) return &player;
    }
    return nullptr;
}

}  // namespace engine
