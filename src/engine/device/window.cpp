/*
 * Opens an SDL window with an OpenGL ES 3 context, or a hidden one for drawing without a display,
 * and turns SDL's events into calls of the engine. PumpEvents empties the queue and sends each
 * event on by its kind: keys and text go to InputFeed as they are, while positions of the mouse
 * and of fingers are converted first. SDL counts from the top left corner and the engine from the
 * bottom left. The mouse also needs the pixels per point that _MeasureScreen last found.
 */
#include "engine/device/window.h"

#include "engine/device/application.h"
#include "engine/device/input.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace engine {
namespace {

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 360;
constexpr int kHiddenWindowSize = 16;

// Counts on Key listing letters, digits and function keys without gaps, in SDL's order: SDLK_c is
// 2 past SDLK_a, so it gives the key 2 past Key::A.
Key Offset(Key first, int steps)
{
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key ToKey(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return Offset(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return Offset(Key::Digit0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return Offset(Key::F1, code - SDLK_F1);

    // Several codes may share one key, such as both Alt keys, or Escape and the back button of a
    // phone.
    static constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_SPACE, Key::Space},
        {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftControl},
        {SDLK_RCTRL, Key::RightControl},
        {SDLK_LALT, Key::Alt},
        {SDLK_RALT, Key::Alt},
    };
    for (const auto& [named, key] : kNamedKeys) {
        if (named == code)
            return key;
    }
    return Key::None;
}

void FeedKey(Key key, bool down)
{
    if (key == Key::None)
        return;
    if (down)
        InputFeed::PressKey(key);
    else
        InputFeed::ReleaseKey(key);
}

void FeedMouseButton(const SDL_MouseButtonEvent& event, Vec2 position)
{
    const bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_RIGHT)
        FeedKey(Key::MouseRight, down);
    else if (event.button == SDL_BUTTON_MIDDLE)
        FeedKey(Key::MouseMiddle, down);
    else if (event.button == SDL_BUTTON_LEFT && down)
        InputFeed::Press(position);
    else if (event.button == SDL_BUTTON_LEFT)
        InputFeed::Release(position);
}

void FeedFinger(const SDL_TouchFingerEvent& event)
{
    // Finger positions run from 0 to 1 over the window, so no pixels per point are needed: (0.25,
    // 0.2) on a screen of 800 by 600 gives (200, 480).
    const Vec2 position = Vec2(event.x, 1 - event.y) * Screen::Size();
    const int id = static_cast<int>(event.fingerId) + 1; // the mouse is touch 0
    if (event.type == SDL_FINGERDOWN)
        InputFeed::Press(position, id);
    else if (event.type == SDL_FINGERUP)
        InputFeed::Release(position, id);
    else
        InputFeed::Move(position, id);
}

/// The graphics driver keeps a little memory for good. Were it unloaded, a leak check would count that as lost.
void KeepDriverLoaded()
{
    std::vector<std::string> libraries;
    const auto list = [](dl_phdr_info* library, size_t, void* names) {
        static_cast<std::vector<std::string>*>(names)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(list, &libraries);
    for (const std::string& name : libraries) {
        // RTLD_NOLOAD opens only what is loaded already, and RTLD_NODELETE then keeps it in memory
        // even once it is closed.
        if (name.ends_with("_dri.so"))
            dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

[[noreturn]] void ThrowNoDisplay(std::string_view reason)
{
    throw DisplayError("Cannot open a window (" + std::string(reason) + "). To run without one, pass --headless.");
}

} // namespace

Window::Window(const std::string& title, int width, int height, std::optional<std::array<int, 2>> place)
{
    // Otherwise SDL would also report a finger as a mouse, and one touch would be heard twice,
    // under its own number and as touch 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_VideoInit(nullptr) != 0)
        ThrowNoDisplay(SDL_GetError());
    // With no display SDL settles for a driver that shows nothing, and the game would run unseen.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named in the environment is a choice and is kept, even one that shows nothing.
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // The destructor does not run when a constructor throws, so SDL is shut down here.
        _Close();
        ThrowNoDisplay("there is no display");
    }
    _Open(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, place);
    SDL_SetWindowMinimumSize(_window, kMinimumWidth, kMinimumHeight);
    SDL_GL_SetSwapInterval(1);
    _MeasureScreen();
}

Window::Window()
{
    if (SDL_VideoInit("offscreen") != 0)
        throw DisplayError(std::string("Cannot draw without a display: ") + SDL_GetError());
    _Open("", kHiddenWindowSize, kHiddenWindowSize, SDL_WINDOW_HIDDEN);
}

Window::~Window()
{
    _Close();
}

void Window::_Open(const std::string& title, int width, int height, unsigned flags,
                   std::optional<std::array<int, 2>> place)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const int left = place ? (*place)[0] : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int top = place ? (*place)[1] : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    _window = SDL_CreateWindow(title.c_str(), left, top, width, height, flags | SDL_WINDOW_OPENGL);
    if (_window != nullptr)
        _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr) {
        const std::string reason = std::string("OpenGL ES 3 is not available: ") + SDL_GetError();
        _Close();
        ThrowNoDisplay(reason);
    }
    KeepDriverLoaded();
}

// Copes with a window opened halfway, and deletes the context before the window it was made for.
// It leaves the pointers set, so it must run only once.
void Window::_Close()
{
    if (_context != nullptr)
        SDL_GL_DeleteContext(_context);
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
    SDL_VideoQuit();
}

void Window::PumpEvents()
{
    // Typing is heard all the time, and a field takes what it is given while it has the focus. Turned on only with a
    // focused field, the letters typed in the frame of the tap that focuses it would be gone before it had the focus:
    // the keys of a whole frame are read at once, and read while nothing takes text they give none.
    if (!SDL_IsTextInputActive())
        SDL_StartTextInput();

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT: _HandleWindowEvent(event); break;
        // SDL repeats this event while a key is held, and the repeats are passed on too. Typed
        // letters also come as SDL_TEXTINPUT, with layout and shift applied.
        case SDL_KEYDOWN: FeedKey(ToKey(event.key.keysym.sym), true); break;
        case SDL_KEYUP: FeedKey(ToKey(event.key.keysym.sym), false); break;
        case SDL_TEXTINPUT: InputFeed::Type(event.text.text); break;
        case SDL_TEXTEDITING: InputFeed::Compose(event.edit.text); break;
        default: _HandlePointerEvent(event);
        }
    }
}

void Window::_HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: _MeasureScreen(); break;
    // A release that happens while another window has the focus may never be reported here.
    case SDL_WINDOWEVENT_FOCUS_LOST: InputFeed::CancelTouches(); break;
    case SDL_WINDOWEVENT_MINIMIZED: Application::SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::SetPaused(false); break;
    default: break;
    }
}

void Window::_HandlePointerEvent(const SDL_Event& event)
{
    // With 2 pixels per point and a screen 1200 pixels high, the mouse at (100, 50) becomes (200,
    // 100) from the top and (200, 1100) from the bottom.
    const auto toScreen = [this](int x, int y) {
        const Vec2 fromTopLeft = Vec2(x, y) * _pixelsPerPoint;
        return Vec2(fromTopLeft.x, Screen::Size().y - fromTopLeft.y);
    };
    switch (event.type) {
    case SDL_MOUSEMOTION: InputFeed::Move(toScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: FeedMouseButton(event.button, toScreen(event.button.x, event.button.y)); break;
    case SDL_MOUSEWHEEL: InputFeed::Scroll(event.wheel.preciseY); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: FeedFinger(event.tfinger); break;
    default: break;
    }
}

void Window::_MeasureScreen()
{
    if (SDL_Rect display; SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(_window), &display) == 0)
        Screen::SetDisplaySize({display.w, display.h});

    int width = 0;
    int height = 0;
    int widthInPoints = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    SDL_GetWindowSize(_window, &widthInPoints, nullptr);
    // On a dense display a window 800 points wide may have 1600 pixels, which gives 2. The width's
    // ratio serves both axes.
    _pixelsPerPoint = static_cast<float>(width) / static_cast<float>(widthInPoints);
    Screen::Resize(width, height);
}

void Window::Resize(int width, int height)
{
    // The size is in points; Screen learns of it once PumpEvents meets the event that follows.
    SDL_SetWindowSize(_window, width, height);
}

void Window::Present()
{
    // With the swap interval of 1 that a visible window asks for, this may wait for the display
    // and so pace the frames.
    SDL_GL_SwapWindow(_window);
}

} // namespace engine
