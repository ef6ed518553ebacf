#pragma once

#include "engine/base/math.h"

#include <span>
#include <string>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger, or the mouse while its left button is down. Positions are screen pixels from the bottom left.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{};

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Return, Space, Tab, Backspace, Delete, Home, End, Left, Right, Up, Down,
    Shift, Control, Alt, MouseLeft, MouseRight, MouseMiddle,
    LeftShift, RightShift, LeftControl, RightControl,
    Count
};
// clang-format on

/// What the player did since the last frame. The answers stay the same for a whole frame.
class Input {
public:
    static std::span<const Touch> Touches();
    /// The mouse, or the place last touched.
    static Vec2 PointerPosition();
    /// Notches turned this frame; positive is away from the player.
    static float Wheel();

    /// Shift stands for either of LeftShift and RightShift, Control for either of LeftControl and RightControl.
    static bool IsHeld(Key key);
    static bool IsAnyKeyHeld();
    static bool WasPressed(Key key);
    /// Hides this frame's press and typing of the key from everyone after, for whoever has answered it.
    static void TakePress(Key key);
    static bool WasReleased(Key key);
    /// Like WasPressed, but also true each time a held key repeats.
    static bool WasTyped(Key key);

    /// UTF-8 text committed this frame.
    static const std::string& TypedText();
    /// The syllable that the input method is still putting together.
    static const std::string& Composition();
    /// On while a text field has the focus, so that the window engages the input method.
    static void SetTextEntry(bool on);
    static bool IsTextEntry();

    /// With multi-touch off, a second finger is ignored.
    static void SetMultiTouch(bool on);
    static bool IsMultiTouch();

    /// The device's acceleration in units of gravity; zero on a desktop.
    static Vec3 Acceleration();
    /// A phone or tablet held in the hand, which has an accelerometer and touches rather than a mouse.
    static bool IsHandheld();
};

/// The keyboard that a handheld device lays over the screen to type into a field. A desktop has none, so there its
/// own keyboard types into it: Return is done (unless the text takes several lines) and Escape cancels.
class ScreenKeyboard {
public:
    enum class Status { Hidden, Visible, Done, Canceled };

    /// Shows it with the text to edit.
    static void Open(std::string text = {}, bool multiline = false);
    /// Hides it; while it was still up, that is a cancel.
    static void Close();
    static Status GetStatus();
    /// What has been typed so far, or in the end.
    static const std::string& Text();
    static void SetText(std::string text);
};

/// Feeds Input, from the window or from a test. Events show from the next frame on, in order; one that would
/// hide an earlier one (a release right after its press) waits a frame more.
class InputFeed {
public:
    static void Press(Vec2 position, int touchId = 0);
    /// Drags a touch that is down; otherwise just moves the pointer.
    static void Move(Vec2 position, int touchId = 0);
    static void Release(Vec2 position, int touchId = 0);
    static void CancelTouches();
    static void Scroll(float notches);
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void Type(std::string text);
    static void Compose(std::string text);
    /// Takes effect at once: the accelerometer has no events.
    static void SetAcceleration(Vec3 acceleration);
    static void SetHandheld(bool handheld);

    static bool HasPendingEvents();
    /// Called by the application at the start of each frame.
    static void BeginFrame();
};

} // namespace engine
