#include "engine/device/application.h"

#include "engine/assets/preparation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_output.h"
#include "engine/device/input.h"
#include "engine/device/scene_hash.h"
#include "engine/device/window.h"
#include "engine/render/gl_backend.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr int kDefaultFrameRate = 60;

Global<int, kDefaultFrameRate> targetFrameRate;
Global<bool> isQuitting;
Global<bool> isPaused;

/// How a run's record writes that the application was paused or resumed.
constexpr int32_t kPauseRecord = 20;
/// How it writes that the screen took another size, its width and height in pixels.
constexpr int32_t kScreenRecord = 21;
/// The size of the screen that the record last wrote; none at first, so that a record starts with the size.
Global<int> notedWidth;
Global<int> notedHeight;

/// A window resized in the run, or a screen resized by a test, is resized again at the same step of its replay.
void NoteScreenSize()
{
    const Vec2 size = Screen::Size();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    if (width == *notedWidth && height == *notedHeight)
        return;
    *notedWidth = width;
    *notedHeight = height;
    Recording::NoteInput({.kind = kScreenRecord, .x = size.x, .y = size.y});
}

float FramePeriod()
{
    return 1.0f / static_cast<float>(*targetFrameRate);
}

} // namespace

struct Application::Devices : Object {
    bool headless = true;
    std::optional<Window> window;
    std::optional<GlBackend> graphics;
    std::unique_ptr<SoundOutput> speakers;
    WallClock::time_point frameStart = WallClock::now();

    /// Sleeps off the rest of the frame period, and gives the time that the frame took.
    float AwaitNextFrame()
    {
        std::this_thread::sleep_until(
            frameStart + std::chrono::round<WallClock::duration>(std::chrono::duration<float>{FramePeriod()}));
        const WallClock::time_point previous = std::exchange(frameStart, WallClock::now());
        return std::chrono::duration<float>{frameStart - previous}.count();
    }
};

/// Not a Global: the application outlasts a reset of the world.
static Application* current = nullptr;

Application::Application(const ApplicationOptions& options) : _devices{std::make_unique<Devices>()}
{
    current = this;
    Screen::Resize(options.width, options.height);
    _devices->headless = options.headless;
    if (options.headless)
        return;
    _devices->window.emplace(options.title, options.width, options.height, options.place);
    if (options.followsResolution)
        Screen::resolutionRequested.Add(_devices.get(),
                                        [this](int width, int height) { _devices->window->Resize(width, height); });
    _devices->graphics.emplace(GlBackend::Purpose::Play);
    _devices->speakers = SoundOutput::OpenSpeakers();
}

Application::~Application()
{
    current = nullptr;
    Preparation::SetPicturesSeen(true);
}

Application& Application::Current()
{
    if (!current)
        throw std::logic_error{"There is no application"};
    return *current;
}

void Application::Run()
{
    while (!IsQuitting())
        Step();
    World::NotifyQuit();
    quitting.Raise();
}

void Application::Step()
{
    Devices& devices = *_devices;
    const float measured = devices.headless ? FramePeriod() : devices.AwaitNextFrame();
    if (!devices.headless)
        devices.window->PumpEvents();
    // Written as the input is, in the step before the one that it comes to.
    if (Recording::IsRecording())
        NoteScreenSize();
    const std::optional<float> recorded = Recording::BeginStep(measured);
    if (!recorded) { // The replay has run out, or gone its own way.
        Quit();
        return;
    }
    const float seconds = *recorded;
    // A replay without a window is run for the state that it reaches, which no picture's pixels touch: they are
    // decoded only if something asks for them. Any other run decodes them as they load, as a window's must.
    Preparation::SetPicturesSeen(!devices.headless || !Recording::IsReplaying());
    if (Recording::IsReplaying()) {
        for (const RecordedInput& input : Recording::InputsOfStep()) {
            if (input.kind == kPauseRecord)
                _SetPaused(input.id != 0);
            else if (input.kind == kScreenRecord)
                Screen::Resize(static_cast<int>(input.x), static_cast<int>(input.y));
        }
    }

    if (IsPaused()) {
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        if (devices.speakers)
            devices.speakers->Play({});
        return;
    }

    InputFeed::BeginFrame();
    World::Step(seconds);
    if (Recording::IsHashDue()) {
        // The objects are listed only to name one that differs, and walked again for that: the scene is as it was.
        Recording::CheckHash(HashScene(nullptr, !Recording::IsReplaying()), [](size_t object) {
            std::vector<Ref<SceneObject>> walked;
            HashScene(&walked);
            return object < walked.size() && walked[object] ? PathOf(*walked[object]) : std::string{"an object"};
        });
    }
    if (devices.speakers)
        devices.speakers->Play(AudioSource::Audible());
    if (!devices.headless) {
        Graphics::DrawFrame(&*devices.graphics);
        devices.graphics->CopyToWindow();
        devices.window->Present();
    }
}

Image Application::Capture()
{
    if (!_devices->graphics) {
        _devices->window.emplace();
        _devices->graphics.emplace(GlBackend::Purpose::Stills);
    }
    Graphics::DrawFrame(&*_devices->graphics);
    return _devices->graphics->ReadScreen();
}

void Application::Quit()
{
    isQuitting = true;
}

bool Application::IsQuitting()
{
    return isQuitting;
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

int Application::TargetFrameRate()
{
    return targetFrameRate;
}

void Application::SetPaused(bool paused)
{
    // A replay pauses where its record says, whatever the window does.
    if (Recording::IsReplaying())
        return;
    if (Recording::IsRecording() && paused != IsPaused())
        Recording::NoteInput({.kind = kPauseRecord, .id = paused});
    _SetPaused(paused);
}

void Application::_SetPaused(bool paused)
{
    if (std::exchange(*isPaused, paused) == paused)
        return;
    World::NotifyFocus(!paused);
    World::NotifyPause(paused);
    pauseChanged.Raise(paused);
}

bool Application::IsPaused()
{
    return isPaused;
}

} // namespace engine
