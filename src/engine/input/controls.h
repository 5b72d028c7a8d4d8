#pragma once

namespace engine {

enum class MouseButton { Left, Right, Middle, Count };

// clang-format off
/// A key of the keyboard. Letters, digits and function keys each run without gaps.
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down, Home, End,
    Escape, Return, Space, Tab, Backspace, Delete, BackQuote, Shift, Control, Alt,
    Count
};
// clang-format on

/// A gamepad's buttons; the four face buttons go by their position.
enum class PadButton { South, East, West, North, LeftBumper, RightBumper, Start, Back, Left, Right, Up, Down, Count };

/// The left stick's axes, -1 to 1 with right and up positive.
enum class PadAxis { Horizontal, Vertical, Count };

/// What a button or a named action does in the current frame.
struct ButtonState {
    bool pressed = false;   ///< Went down this frame.
    bool held = false;      ///< Is down, also in the frame it was pressed.
    bool released = false;  ///< Came up this frame.

    bool Changed() const { return pressed || released; }
};

}  // namespace engine
