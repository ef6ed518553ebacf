#pragma once

#include <array>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

/// An OpenGL ES 3 context and the window it belongs to. Throws DisplayError when either cannot be had.
class Window {
public:
    /// A resizable window on the desktop, its top left corner at `place` or centred.
    Window(const std::string& title, int width, int height, std::optional<std::array<int, 2>> place = {});
    /// A context that needs no display, for drawing into textures.
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands what the player did to InputFeed, Screen and Application.
    void PumpEvents();
    void Present();
    void Resize(int width, int height);

private:
    void _Open(const std::string& title, int width, int height, unsigned flags,
               std::optional<std::array<int, 2>> place = {});
    void _Close();
    void _HandleWindowEvent(const SDL_Event& event);
    void _HandlePointerEvent(const SDL_Event& event);
    void _MeasureScreen();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    float _pixelsPerPoint = 1;
};

} // namespace engine
