#pragma once

/// A gamepad's four face buttons, by their position.
enum class ActionButtonType { None, ButtonDown, ButtonRight, ButtonLeft, ButtonUp };

/// Of several face buttons that are down together, the first of these counts.
inline constexpr ActionButtonType kFaceButtons[] = {ActionButtonType::ButtonDown, ActionButtonType::ButtonUp,
                                                    ActionButtonType::ButtonRight, ActionButtonType::ButtonLeft};

/// What a face button, the mouse button or a finger does in a frame.
enum class ActionButtonEventType { None, ButtonDown, ButtonUp, ButtonHold };

/// Where the stick points, clockwise from north.
enum class AxisDirection { None, N, NE, E, SE, S, SW, W, NW };

/// The controller buttons whose picture a widget can show.
enum class PlatfromControllerButton {
    None,
    Left,
    Up,
    Right,
    Down,
    ActionLeft,
    ActionUp,
    ActionRight,
    ActionDown,
    LeftBumper,
    RightBumper,
    Menu
};

/// Which players take input while a view is current.
enum class ControlType { Singleplayer, Multiplayer, None };

inline constexpr int kMaxPlayers = 4;
