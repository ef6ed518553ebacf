#include "engine/device/screen.h"

#include "engine/base/global.h"

#include <algorithm>

namespace engine {
namespace {

/// Gestures are tuned in inches on a hand-held screen, so the window counts as one whatever its size.
constexpr float kHeightInInches = 2.7f;

Global<int, Screen::kDefaultWidth> width;
Global<int, Screen::kDefaultHeight> height;
Global<Vec2, 1920, 1080> displaySize;

} // namespace

int Screen::Width()
{
    return *width;
}

int Screen::Height()
{
    return *height;
}

Vec2 Screen::Size()
{
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

float Screen::DotsPerInch()
{
    return Size().y / kHeightInInches;
}

Vec2 Screen::DisplaySize()
{
    return displaySize;
}

void Screen::SetDisplaySize(Vec2 size)
{
    *displaySize = size;
}

void Screen::Resize(int newWidth, int newHeight)
{
    *width = std::max(newWidth, 1);
    *height = std::max(newHeight, 1);
}

} // namespace engine
