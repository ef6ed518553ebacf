#pragma once

#include "engine/base/event.h"
#include "engine/device/screen.h"
#include "engine/render/image.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

struct ApplicationOptions {
    std::string title;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    /// No window and no sound; every frame takes exactly one frame period of virtual time.
    bool headless = true;
    /// Whether the window follows Screen::SetResolution.
    bool followsResolution = false;
    /// Where the window's top left corner goes on the display; centred when empty.
    std::optional<std::array<int, 2>> place;
};

/// The machine cannot show or draw pictures. The message is meant for the person who started the program.
struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The frame loop. One exists at a time, made by main() or by a test.
class Application {
public:
    /// Throws DisplayError when a window is wanted and none can be opened.
    explicit Application(const ApplicationOptions& options = {});
    ~Application();

    /// Throws when there is none.
    static Application& Current();

    /// Runs frames until the game quits.
    void Run();
    /// Runs one frame: input, the scene and, unless headless, sound and drawing.
    void Step();
    /// Draws the scene as it stands, with real graphics even when headless. Throws DisplayError.
    Image Capture();

    /// Ends Run after the current frame.
    static void Quit();
    static bool IsQuitting();

    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    /// While paused (the window is minimised) the scene stands still and real time goes on.
    static void SetPaused(bool paused);
    static bool IsPaused();

    /// Raised with true on going to the background and with false on coming back.
    static inline GlobalEvent<bool> pauseChanged;
    static inline GlobalEvent<> quitting;

private:
    struct Devices;
    static void _SetPaused(bool paused);

    std::unique_ptr<Devices> _devices;
};

} // namespace engine
