#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Application;
class Widget;
} // namespace engine

/// Plays the game as a person would: it looks at the screen and touches it, so that a hidden, covered or unwired
/// button fails. What does not happen in time throws, with the visible widgets in the message.
///
/// A query names a visible widget by its object's name, a component's type, or the text (or text key) it shows.
/// "InfoPopup/OK" looks inside another widget, and "GunCard#2" takes the third match.
class Player {
public:
    static constexpr float kPatience = 20;

    explicit Player(engine::Application& application) : _application{application} {}

    Player& Step(int frames = 1);
    Player& Wait(float seconds);
    /// Waits as a device that hardly draws, in frames a second long: what runs on the clocks comes due as in Wait, in a
    /// fraction of the frames. For a long wait whose middle proves nothing; the frames are the run's own, and recorded.
    Player& Doze(float seconds);
    Player& WaitUntil(const std::function<bool()>& condition, std::string_view what = "a condition",
                      float seconds = kPatience);
    /// Until it is there and has stopped moving.
    Player& WaitFor(std::string_view query, float seconds = kPatience);
    Player& WaitForGone(std::string_view query, float seconds = kPatience);

    /// These wait until a match can be touched, and scroll it into view when they have to.
    Player& Tap(std::string_view query);
    Player& DoubleTap(std::string_view query);
    Player& Hold(std::string_view query);
    /// `by` is in units of the interface, y up.
    Player& Drag(std::string_view query, engine::Vec2 by);
    /// The same, letting go while the finger still moves.
    Player& Flick(std::string_view query, engine::Vec2 by);
    /// Taps a text field and replaces what is in it.
    Player& Type(std::string_view query, std::string text);

    /// Places are screen pixels from the bottom left.
    Player& TapAt(engine::Vec2 point);
    Player& HoldAt(engine::Vec2 point);
    /// Moves the finger that is down, and rests it there unless told not to.
    Player& MoveBy(engine::Vec2 by, bool rest = true);
    Player& Release();
    Player& PressReturn();
    Player& Back();
    /// Taps the area, as it can be tapped, until the popup has gone: a presentation that moves on by taps.
    Player& TapThrough(std::string_view popup, std::string_view area, float pause = 0.4f);

    bool Sees(std::string_view query) const { return Count(query) > 0; }
    /// Whether a tap would reach it right now.
    bool CanTap(std::string_view query) const;
    size_t Count(std::string_view query) const;
    /// Waits for a match and gives the first.
    engine::Ref<engine::Widget> Find(std::string_view query);
    /// The texts in the first match, without markup, joined by blanks.
    std::string Reads(std::string_view query);

    /// What a designer would object to: text that is cut short, off the screen or still a key, an unknown sprite,
    /// a widget that sticks out of its row or column.
    std::vector<std::string> Blemishes() const;
    /// Fails the test for each blemish. With ZANTO_SHOTS set to a folder, also saves "<name>.png" there.
    Player& Look(std::string_view name);
    /// The same in both languages at 16:9 and 20:9. Only labels that hold a key change their language.
    Player& LookEveryWay(std::string_view name);
    Player& Screenshot(const std::string& path);
    std::string Tree() const;

    /// Runs before every frame, for instance to let stand-in servers answer.
    std::function<void()> eachFrame;
    /// Runs after every frame with the processor seconds that this thread spent in it.
    std::function<void(double seconds)> afterFrame;

private:
    engine::Vec2 _Reach(std::string_view query);
    Player& _Drain();

    engine::Application& _application;
    engine::Vec2 _finger{};
};
