/*
 * Plays the client through its screen: finds widgets by query, feeds touches and keys to
 * `InputFeed`, and steps frames until they are taken in. Every frame goes through `Step`, so its
 * two hooks see the frames of waits and gestures as well. A gesture starts at `_Reach`, which
 * waits for a steady point, and `_finger` carries the position from `HoldAt` through `MoveBy` to
 * `Release`. A wait that runs out throws with the tree of the screen.
 */
#include "support/player.h"

#include "engine/device/application.h"
#include "engine/device/input.h"
#include "engine/scene/time.h"
#include "engine/ui/localization.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_root.h"
#include "support/frames.h"
#include "support/screen_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

/// A popup reports that it is open a moment after its tweens end.
constexpr int kSettlingFrames = 2;
/// A frame a second: game time, which moves at most a third of a second a frame, falls behind the clock as it does on
/// a device that slow, while nothing waits long enough between two frames to give up on its server.
constexpr int kDozingFrameRate = 1;

// Goes outwards through all ancestors, so nested scroll views each get their turn. A view that
// already shows the widget's center is left where it is.
void ScrollIntoView(const Widget& widget)
{
    for (Ref<Widget> outer = widget.ParentWidget(); outer; outer = outer->ParentWidget()) {
        const Ref<ScrollView> view = outer.As<ScrollView>();
        if (view && view->IsEnabled() && !view->ScreenBounds().Contains(widget.ScreenBounds().Center()))
            view->SetOffset(view->OffsetOf(widget));
    }
}

// The first match that can be touched decides: while it moves the answer is none, even if a later
// match is at rest, so that a tap does not land on another widget.
std::optional<Vec2> FirstTouchPoint(std::string_view query)
{
    for (const Ref<Widget>& match : screen_reader::Matches(query)) {
        if (const std::optional<Vec2> point = screen_reader::TouchPoint(*match))
            return screen_reader::IsAtRest(*match) ? point : std::nullopt;
    }
    return std::nullopt;
}

void Stroke(Key key)
{
    InputFeed::PressKey(key);
    InputFeed::ReleaseKey(key);
}

} // namespace

Player& Player::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        if (eachFrame)
            eachFrame();
        // The clock is read only when `afterFrame` will take the result, and the time spent in
        // `eachFrame` is left out.
        const double start = afterFrame ? ThreadSeconds() : 0;
        _application.Step();
        if (afterFrame)
            afterFrame(ThreadSeconds() - start);
    }
    return *this;
}

Player& Player::Wait(float seconds)
{
    // Counted on the real-time clock of the game, and cut short when the application pauses.
    const double end = Time::RealNow() + seconds;
    while (Time::RealNow() < end && !Application::IsPaused())
        Step();
    return *this;
}

Player& Player::Doze(float seconds)
{
    // The destructor puts the old frame rate back once the wait is over, also when a frame throws.
    struct FrameRate {
        int kept = Application::TargetFrameRate();
        FrameRate() { Application::SetTargetFrameRate(kDozingFrameRate); }
        ~FrameRate() { Application::SetTargetFrameRate(kept); }
    } dozing;
    return Wait(seconds);
}

Player& Player::WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds)
{
    // The limit is counted in frames at the target rate: 3 s at 60 frames a second give 180, and
    // the throw comes when the condition still fails after 181 steps. The condition is tested
    // before the first step, so one that already holds costs no frame.
    const int limit = CeilToInt(seconds * static_cast<float>(Application::TargetFrameRate()));
    for (int frame = 0; !condition(); ++frame) {
        if (frame > limit)
            throw std::runtime_error{
                Format("Waited {0} s in vain for {1}. On the screen:\n{2}", seconds, what, Tree())};
        Step();
    }
    return *this;
}

Player& Player::WaitFor(std::string_view query, float seconds)
{
    const auto isThere = [query] {
        return std::ranges::any_of(screen_reader::Matches(query),
                                   [](const auto& match) { return screen_reader::IsAtRest(*match); });
    };
    return WaitUntil(isThere, Format("\"{0}\"", query), seconds).Step(kSettlingFrames);
}

Player& Player::WaitForGone(std::string_view query, float seconds)
{
    return WaitUntil([&] { return !Sees(query); }, Format("\"{0}\" to go away", query), seconds);
}

Player& Player::TapThrough(std::string_view popup, std::string_view area, float pause)
{
    constexpr int kMostTaps = 60;
    // The cap keeps a popup that ignores its taps from holding the loop for ever; `WaitForGone`
    // then waits once more and throws if it is still there.
    for (int tap = 0; tap < kMostTaps && Sees(popup); ++tap) {
        if (CanTap(area))
            Tap(area);
        Wait(pause);
    }
    return WaitForGone(popup);
}

Player& Player::Tap(std::string_view query)
{
    return TapAt(_Reach(query));
}

Player& Player::DoubleTap(std::string_view query)
{
    const Vec2 point = _Reach(query);
    // Both taps use the one point: reaching again would put settling frames between them.
    return TapAt(point).TapAt(point);
}

Player& Player::Hold(std::string_view query)
{
    return HoldAt(_Reach(query));
}

Player& Player::Drag(std::string_view query, Vec2 by)
{
    return Hold(query).MoveBy(by).Release();
}

Player& Player::Flick(std::string_view query, Vec2 by)
{
    return Hold(query).MoveBy(by, false).Release();
}

Player& Player::Type(std::string_view query, std::string text)
{
    Tap(query);
    const Ref<TextInput> field = TextInput::Focused();
    if (!field)
        throw std::runtime_error{Format("\"{0}\" is no text field. On the screen:\n{1}", query, Tree())};
    // The starting size bounds the presses, so a field that will not empty cannot loop for ever.
    // The second test stops sooner, where one press removes more than one byte.
    for (size_t left = field->Value().size(); left > 0 && !field->Value().empty(); --left) {
        Stroke(Key::Backspace);
        _Drain();
    }
    InputFeed::Type(std::move(text));
    return _Drain();
}

Player& Player::TapAt(Vec2 point)
{
    return HoldAt(point).Release();
}

Player& Player::HoldAt(Vec2 point)
{
    _finger = point;
    InputFeed::Press(point);
    return _Drain();
}

Player& Player::MoveBy(Vec2 by, bool rest)
{
    constexpr int kMovingFrames = 8;
    constexpr int kRestingFrames = 10;
    const Vec2 start = _finger;
    for (int frame = 1; frame <= kMovingFrames; ++frame) {
        // Worked out from the start, so rounding does not add up and the last frame lands exactly
        // on the target. `by` is in units of the interface: a drag of 80 moves 10 a frame, turned
        // into pixels.
        _finger = start + by * UIRoot::PixelsPerUnit() * (static_cast<float>(frame) / kMovingFrames);
        InputFeed::Move(_finger);
        _Drain();
    }
    // The still frames let a drag end without speed; `Flick` leaves them out, so its release
    // follows the last move at once.
    return Step(rest ? kRestingFrames : 0);
}

Player& Player::Release()
{
    InputFeed::Release(_finger);
    return _Drain();
}

Player& Player::PressReturn()
{
    Stroke(Key::Return);
    return _Drain();
}

Player& Player::Back()
{
    Stroke(Key::Escape);
    return _Drain();
}

bool Player::CanTap(std::string_view query) const
{
    // Neither waits nor scrolls, unlike `Tap`: a widget that is moving or out of view counts as
    // not tappable now.
    return FirstTouchPoint(query).has_value();
}

size_t Player::Count(std::string_view query) const
{
    return screen_reader::Matches(query).size();
}

Ref<Widget> Player::Find(std::string_view query)
{
    WaitUntil([&] { return Sees(query); }, Format("\"{0}\"", query));
    return screen_reader::Matches(query).front();
}

std::string Player::Reads(std::string_view query)
{
    return screen_reader::TextIn(*Find(query));
}

std::vector<std::string> Player::Blemishes() const
{
    return screen_reader::Blemishes();
}

Player& Player::Look(std::string_view name)
{
    // Reported as non-fatal failures, so one look lists all blemishes and the test goes on.
    for (const std::string& blemish : Blemishes())
        ADD_FAILURE() << name << ": " << blemish;
    if (const char* folder = std::getenv("ZANTO_SHOTS"))
        Screenshot(Format("{0}/{1}.png", folder, name));
    return *this;
}

Player& Player::LookEveryWay(std::string_view name)
{
    const std::string language = Localization::Language();
    const glm::ivec2 size{Screen::Size()};
    for (const char* other : {"English", "Korean"}) {
        for (const int width : {1280, 1600}) {
            Localization::SetLanguage(other);
            Screen::Resize(width, Screen::kDefaultHeight);
            // The step lets a frame pass with the new language and size before the look. Four
            // looks result, with names such as `shop-Korean-1600`.
            Step().Look(Format("{0}-{1}-{2}", name, other, width));
        }
    }
    Localization::SetLanguage(language);
    Screen::Resize(size.x, size.y);
    return Step();
}

Player& Player::Screenshot(const std::string& path)
{
    // Made absolute first, because a bare name such as `a.png` has no parent folder to create.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    EXPECT_TRUE(_application.Capture().SavePng(path)) << "Cannot write " << path;
    return *this;
}

std::string Player::Tree() const
{
    return screen_reader::Tree();
}

Vec2 Player::_Reach(std::string_view query)
{
    std::optional<Vec2> point;
    int steadyFrames = 0;
    const auto isSteady = [&] {
        // Keeps the last point beside the new one: with two settling frames, the third sighting in
        // a row is the first to count as steady, and a frame without a point starts the count
        // again.
        const std::optional<Vec2> before = std::exchange(point, FirstTouchPoint(query));
        // There are matches but no point to touch, so the last match is scrolled into view and the
        // following frames look again.
        if (const auto matches = screen_reader::Matches(query); !point && !matches.empty())
            ScrollIntoView(*matches.back());
        steadyFrames = point && before ? steadyFrames + 1 : 0;
        return steadyFrames >= kSettlingFrames;
    };
    WaitUntil(isSteady, Format("\"{0}\" to be within reach of a touch", query));
    return *point;
}

Player& Player::_Drain()
{
    // Returns only when the queue is empty, so a gesture's next event is not fed before the frames
    // have taken this one.
    while (InputFeed::HasPendingEvents())
        Step();
    return *this;
}
