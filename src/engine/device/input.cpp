/*
 * Turns the window's events into a state that holds still for a whole frame. InputFeed queues
 * events; BeginFrame clears what belonged to the last frame and applies events from the front
 * until one refuses, which then waits with all that follow it. This way a press and a release that
 * arrive together are still seen on separate frames. Input reads the resulting state, and the
 * screen keyboard edits its text from it. Recording notes events as they are queued, and a replay
 * feeds them back in BeginFrame.
 */
#include "engine/device/input.h"

#include "engine/base/global.h"
#include "engine/net/recording.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace engine {
namespace {

struct TouchEvent {
    TouchPhase phase;
    int id;
    Vec2 position;
};

struct CancelEvent {};

struct WheelEvent {
    float notches;
};

struct KeyEvent {
    Key key;
    bool down;
};

struct TextEvent {
    std::string text;
    // False while the text is still being composed and may yet be replaced.
    bool committed;
};

using InputEvent = std::variant<TouchEvent, CancelEvent, WheelEvent, KeyEvent, TextEvent>;

using KeySet = std::bitset<static_cast<std::size_t>(Key::Count)>;

std::size_t Bit(Key key)
{
    return static_cast<std::size_t>(key);
}

/// Shift and Control stand for a key of either side, the sided keys for themselves.
bool EitherSide(const KeySet& keys, Key key)
{
    switch (key) {
    case Key::Shift: return keys[Bit(Key::Shift)] || keys[Bit(Key::LeftShift)] || keys[Bit(Key::RightShift)];
    case Key::Control: return keys[Bit(Key::Control)] || keys[Bit(Key::LeftControl)] || keys[Bit(Key::RightControl)];
    default: return keys[Bit(key)];
    }
}

/// Each Apply answers false when its event has to wait for the next frame.
struct InputState {
    std::deque<InputEvent> pending;
    std::vector<Touch> touches;
    Vec2 pointer{};
    float wheel = 0;
    // held lasts until the key goes up; the other three describe a single frame.
    KeySet held, pressed, released, typed;
    std::string text;
    std::string composition;
    bool textEntry = false;
    bool multiTouch = true;
    Vec3 acceleration{};
    bool handheld = false;
    ScreenKeyboard::Status keyboard = ScreenKeyboard::Status::Hidden;
    std::string keyboardText;
    bool keyboardLines = false;

    void ForgetLastFrame()
    {
        // A finished touch stays in the list for the one frame in which it ended, so that readers
        // can see it end.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
        }
        wheel = 0;
        pressed = released = typed = {};
        text.clear();
    }

    bool Apply(const TouchEvent& event)
    {
        const auto touch = std::ranges::find(touches, event.id, &Touch::id);
        if (touch == touches.end())
            return ApplyWithoutTouch(event);
        // A touch shows its beginning for a full frame. Press, move and release arriving together
        // take three frames: began, moved, ended.
        if (touch->phase == TouchPhase::Began || touch->IsOver())
            return false;
        // A second press of a finger that is already down is used up without effect.
        if (event.phase == TouchPhase::Began)
            return true;
        // The release waits so that the movement gets a frame of its own.
        if (event.phase == TouchPhase::Ended && touch->phase == TouchPhase::Moved)
            return false;

        // Moves within a frame add up: from x 10 to 14 and then 20 gives a delta of 10. It has to
        // be worked out before the position is overwritten.
        touch->delta += event.position - touch->position;
        touch->position = pointer = event.position;
        touch->phase = event.phase;
        // The left mouse button mirrors the first touch in the list, so lifting a later finger
        // does not release it.
        if (touch->IsOver() && touch == touches.begin())
            SetKey(Key::MouseLeft, false);
        return true;
    }

    bool ApplyWithoutTouch(const TouchEvent& event)
    {
        // With no finger down this is a hovering pointer. Otherwise it belongs to a finger that
        // was not taken up, and is dropped.
        if (event.phase != TouchPhase::Began) {
            if (touches.empty())
                pointer = event.position;
            return true;
        }
        // Waits until the ended touch has left the list. Otherwise a quick second tap would count
        // as a further finger: it would not press the left button, and with multi-touch off it
        // would be lost.
        if (std::ranges::any_of(touches, &Touch::IsOver))
            return false;
        if (touches.empty())
            SetKey(Key::MouseLeft, true);
        else if (!multiTouch)
            return true;
        touches.push_back({.id = event.id, .position = event.position});
        pointer = event.position;
        return true;
    }

    bool Apply(const CancelEvent&)
    {
        // A touch that has just begun is first shown as such for a frame; the cancel waits behind
        // it.
        if (std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0)
            return false;
        for (Touch& touch : touches) {
            if (!touch.IsOver())
                touch.phase = TouchPhase::Canceled;
        }
        // All held keys count as released, the left button included. Their own key-up events, if
        // they still come, change nothing more.
        released |= held;
        held = {};
        return true;
    }

    bool Apply(const WheelEvent& event)
    {
        wheel += event.notches;
        return true;
    }

    // Text and key presses never share a frame, so a text field sees them in the order they were typed.
    bool Apply(const KeyEvent& event)
    {
        // A key already typed this frame waits, so its release falls on a later frame than its
        // press. A key going down also waits behind text: "a" and then Return arrive on two
        // frames.
        if (typed[Bit(event.key)] || (event.down && !text.empty()))
            return false;
        SetKey(event.key, event.down);
        return true;
    }

    bool Apply(const TextEvent& event)
    {
        // The other half of the rule: text waits behind a key typed this frame.
        if (typed.any())
            return false;
        // Committed text is appended and ends the composition, while composed text replaces the
        // previous composition whole.
        if (event.committed) {
            text += event.text;
            composition.clear();
        } else {
            composition = event.text;
        }
        return true;
    }

    // Repeated downs without an up between them set typed each time but pressed only at the first.
    // A held Backspace thus goes on deleting if the window repeats it, yet counts as one press.
    void SetKey(Key key, bool down)
    {
        const std::size_t bit = Bit(key);
        if (down)
            typed.set(bit);
        if (held[bit] != down)
            (down ? pressed : released).set(bit);
        held[bit] = down;
    }
};

Global<InputState> state;

// How the record of a run writes each kind of event; a touch is its phase.
constexpr int32_t kCancelRecord = 10;
// These numbers must stay clear of the touch phases, which share the same field, and a changed
// number would misread records already written.
constexpr int32_t kWheelRecord = 11;
constexpr int32_t kKeyRecord = 12;
constexpr int32_t kTypedRecord = 13;
constexpr int32_t kComposedRecord = 14;

RecordedInput ToRecord(const InputEvent& event)
{
    return std::visit(
        [](const auto& each) -> RecordedInput {
            using T = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<T, TouchEvent>)
                return {.kind = static_cast<int32_t>(each.phase),
                        .id = each.id,
                        .x = each.position.x,
                        .y = each.position.y};
            else if constexpr (std::is_same_v<T, CancelEvent>)
                return {.kind = kCancelRecord};
            else if constexpr (std::is_same_v<T, WheelEvent>)
                return {.kind = kWheelRecord, .x = each.notches};
            else if constexpr (std::is_same_v<T, KeyEvent>)
                return {.kind = kKeyRecord, .id = static_cast<int32_t>(each.key), .x = each.down ? 1.0f : 0.0f};
            else
                return {.kind = each.committed ? kTypedRecord : kComposedRecord, .text = each.text};
        },
        event);
}

std::optional<InputEvent> FromRecord(const RecordedInput& input)
{
    // The reverse of ToRecord: a key travels in id and its direction in x, as 1 or 0.
    switch (input.kind) {
    case kCancelRecord: return CancelEvent{};
    case kWheelRecord: return WheelEvent{input.x};
    case kKeyRecord: return KeyEvent{static_cast<Key>(input.id), input.x != 0};
    case kTypedRecord: return TextEvent{input.text, true};
    case kComposedRecord: return TextEvent{input.text, false};
    default:
        // The range is checked before the cast, so a foreign kind never becomes a touch.
        if (input.kind >= 0 && input.kind <= static_cast<int32_t>(TouchPhase::Canceled))
            return TouchEvent{static_cast<TouchPhase>(input.kind), input.id, {input.x, input.y}};
        return std::nullopt; // Another part of the engine's.
    }
}

/// While a run is replayed only its record speaks; what the window says is ignored.
void Queue(InputEvent event)
{
    if (Recording::IsReplaying())
        return;
    // Noted as it arrives, not as it is applied; a replay goes through the same waiting again.
    if (Recording::IsRecording())
        Recording::NoteInput(ToRecord(event));
    state->pending.push_back(std::move(event));
}

} // namespace

// A view into the live list, which the next BeginFrame changes; copy what has to last longer.
std::span<const Touch> Input::Touches()
{
    return state->touches;
}

Vec2 Input::PointerPosition()
{
    return state->pointer;
}

Vec3 Input::Acceleration()
{
    return state->acceleration;
}

bool Input::IsHandheld()
{
    return state->handheld;
}

void InputFeed::SetAcceleration(Vec3 acceleration)
{
    state->acceleration = acceleration;
}

void InputFeed::SetHandheld(bool handheld)
{
    state->handheld = handheld;
}

float Input::Wheel()
{
    return state->wheel;
}

bool Input::IsHeld(Key key)
{
    return EitherSide(state->held, key);
}

bool Input::IsAnyKeyHeld()
{
    // A finger on the screen counts too, since the first touch holds the left mouse button.
    return state->held.any();
}

bool Input::WasPressed(Key key)
{
    return EitherSide(state->pressed, key);
}

bool Input::WasReleased(Key key)
{
    return EitherSide(state->released, key);
}

// Hides the press from whoever asks later in the frame. The key still counts as held, and its
// release is still reported.
void Input::TakePress(Key key)
{
    state->pressed[Bit(key)] = false;
    state->typed[Bit(key)] = false;
}

bool Input::WasTyped(Key key)
{
    return EitherSide(state->typed, key);
}

const std::string& Input::TypedText()
{
    return state->text;
}

const std::string& Input::Composition()
{
    return state->composition;
}

void Input::SetTextEntry(bool on)
{
    state->textEntry = on;
}

bool Input::IsTextEntry()
{
    return state->textEntry;
}

void Input::SetMultiTouch(bool on)
{
    state->multiTouch = on;
}

bool Input::IsMultiTouch()
{
    return state->multiTouch;
}

void InputFeed::Press(Vec2 position, int touchId)
{
    Queue(TouchEvent{TouchPhase::Began, touchId, position});
}

void InputFeed::Move(Vec2 position, int touchId)
{
    Queue(TouchEvent{TouchPhase::Moved, touchId, position});
}

void InputFeed::Release(Vec2 position, int touchId)
{
    Queue(TouchEvent{TouchPhase::Ended, touchId, position});
}

void InputFeed::CancelTouches()
{
    Queue(CancelEvent{});
}

void InputFeed::Scroll(float notches)
{
    Queue(WheelEvent{notches});
}

void InputFeed::PressKey(Key key)
{
    Queue(KeyEvent{key, true});
}

void InputFeed::ReleaseKey(Key key)
{
    Queue(KeyEvent{key, false});
}

void InputFeed::Type(std::string text)
{
    Queue(TextEvent{std::move(text), true});
}

void InputFeed::Compose(std::string text)
{
    Queue(TextEvent{std::move(text), false});
}

bool InputFeed::HasPendingEvents()
{
    return !state->pending.empty();
}

void InputFeed::BeginFrame()
{
    InputState& input = *state;
    // Recorded events join behind those still waiting from earlier frames, which keeps their
    // order.
    if (Recording::IsReplaying()) {
        for (const RecordedInput& recorded : Recording::InputsOfStep()) {
            if (std::optional<InputEvent> event = FromRecord(recorded))
                input.pending.push_back(std::move(*event));
        }
    }
    input.ForgetLastFrame();
    const auto apply = [&input](const auto& event) { return input.Apply(event); };
    // Stops at the first refusal instead of skipping it: a wheel turn behind a waiting release
    // waits as well.
    while (!input.pending.empty() && std::visit(apply, input.pending.front()))
        input.pending.pop_front();

    if (input.keyboard != ScreenKeyboard::Status::Visible)
        return;
    input.keyboardText += input.text;
    if (Input::WasTyped(Key::Backspace) && !input.keyboardText.empty()) {
        // Back over a whole character, whose later bytes are 10xxxxxx.
        size_t end = input.keyboardText.size() - 1;
        // For "é", bytes C3 A9, the loop steps back from A9 to C3, and the resize then drops both.
        while (end > 0 && (static_cast<unsigned char>(input.keyboardText[end]) & 0xC0) == 0x80)
            --end;
        input.keyboardText.resize(end);
    }
    // Return adds a line to a multiline text and finishes a single-line one.
    if (Input::WasTyped(Key::Return))
        input.keyboardLines ? void(input.keyboardText += '\n') : void(input.keyboard = ScreenKeyboard::Status::Done);
    // Comes after Return, so Escape wins when both are pressed in one frame.
    if (Input::WasPressed(Key::Escape))
        input.keyboard = ScreenKeyboard::Status::Canceled;
    if (input.keyboard != ScreenKeyboard::Status::Visible)
        input.textEntry = false;
}

void ScreenKeyboard::Open(std::string text, bool multiline)
{
    state->keyboard = Status::Visible;
    state->keyboardText = std::move(text);
    state->keyboardLines = multiline;
    state->textEntry = true;
}

void ScreenKeyboard::Close()
{
    // A keyboard that is already done keeps that status, so closing it late does not turn a
    // finished entry into a cancelled one.
    if (state->keyboard == Status::Visible) {
        state->keyboard = Status::Canceled;
        state->textEntry = false;
    }
}

ScreenKeyboard::Status ScreenKeyboard::GetStatus()
{
    return state->keyboard;
}

const std::string& ScreenKeyboard::Text()
{
    return state->keyboardText;
}

void ScreenKeyboard::SetText(std::string text)
{
    state->keyboardText = std::move(text);
}

} // namespace engine
