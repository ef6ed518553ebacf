/*
 * Works on images in memory and wraps each outcome in a new texture. BlurUtil averages
 * neighbouring pixels in two directions, ColorKeyTexture tints the masked areas of a base texture
 * and hands the result to its renderers, and CaptureScreen copies the drawn screen at the end of a
 * frame and passes it to the waiting callbacks.
 */
#include "ui/effects/image_effects.h"

#include "engine/device/application.h"
#include "engine/render/renderer.h"

ENGINE_REGISTER(ColorKeyTexture, UpdateTexture);
ENGINE_REGISTER(ColorList);
ENGINE_REGISTER(CaptureScreen);

using engine::Image;
using engine::Pixel;
using engine::Texture;

namespace {

Color ColorOf(Pixel pixel)
{
    return Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a);
}

void Tint(Image& image, const Image& mask, Color color)
{
    constexpr float kCovering = 0.2f;
    for (int y = 0; y < std::min(image.height, mask.height); ++y) {
        for (int x = 0; x < std::min(image.width, mask.width); ++x) {
            // The mask is a switch and not a weight: an alpha of 0.3 tints as strongly as 1.
            // Pixels outside the overlap of both images stay as they are.
            if (ColorOf(mask.At(x, y)).a > kCovering)
                image.At(x, y) = engine::ToPixel(ColorOf(image.At(x, y)) * color);
        }
    }
}

} // namespace

Shared<Texture> BlurUtil::FastBlur(const Texture& image, int radius, int iterations)
{
    Image pixels = image.Pixels();
    // A pass along the rows and then one along the columns spreads each pixel over a square, at
    // far less cost than averaging the square directly. With 0 iterations the result is a plain
    // copy.
    for (int i = 0; i < iterations; ++i)
        pixels = _BlurImage(_BlurImage(pixels, radius, true), radius, false);
    return Make<Texture>(std::move(pixels));
}

Image BlurUtil::_BlurImage(const Image& image, int radius, bool horizontal)
{
    // Results go into a copy while the sums read the untouched source; otherwise pixels already
    // averaged would feed into the next ones.
    Image blurred = image;
    const int lines = horizontal ? image.height : image.width;
    const int length = horizontal ? image.width : image.height;
    const auto at = [&](int line, int position) -> Pixel& {
        return horizontal ? blurred.At(position, line) : blurred.At(line, position);
    };
    const auto source = [&](int line, int position) {
        return ColorOf(horizontal ? image.At(position, line) : image.At(line, position));
    };
    Sums sums;
    for (int line = 0; line < lines; ++line) {
        for (int here = 0; here < length; ++here) {
            // With radius 3, position 5 takes in 5, 6, 7 and then 5, 4, 3, so the pixel itself
            // counts twice. The backward loop stops short of position 0. Dividing by the number
            // actually added keeps the borders from darkening.
            sums._ResetPixel();
            for (int p = here; p < std::min(here + radius, length); ++p)
                sums._AddPixel(source(line, p));
            for (int p = here; p > std::max(here - radius, 0); --p)
                sums._AddPixel(source(line, p));
            // Without a radius there is nothing to average, and the pixel stays.
            if (sums.blurPixelCount > 0)
                at(line, here) = engine::ToPixel(sums._CalcPixel());
        }
    }
    return blurred;
}

void BlurUtil::Sums::_AddPixel(Color pixel)
{
    avgR += pixel.r;
    avgG += pixel.g;
    avgB += pixel.b;
    avgA += pixel.a;
    ++blurPixelCount;
}

Color BlurUtil::Sums::_CalcPixel() const
{
    // Needs at least one added pixel; _BlurImage checks the count first.
    return {avgR / blurPixelCount, avgG / blurPixelCount, avgB / blurPixelCount, avgA / blurPixelCount};
}

void ColorKeyTexture::OnActivate()
{
    if (targets.empty() && texx)
        UpdateTexture();
}

void ColorKeyTexture::UpdateTexture()
{
    // Starts from texx each time, so repeated updates do not tint on top of earlier tints.
    Image pixels = texx->Pixels();
    // A mask without a colour, or a colour without a mask, is ignored.
    for (size_t i = 0; i < std::min(alphaTex.size(), colors.size()); ++i)
        Tint(pixels, alphaTex[i]->Pixels(), colors[i]);
    result = Make<Texture>(std::move(pixels));

    // Finds the renderers by the base texture they still show. This has to come before the
    // assignment below, after which they show `result`; the list is kept for later updates.
    if (targets.empty()) {
        targets = GetObject().GetComponentsInChildren<engine::Renderer>();
        std::erase_if(targets, [this](const auto& renderer) { return renderer->texture.Get() != texx.Get(); });
    }
    for (const Ref<engine::Renderer>& target : targets)
        target->texture = result;
}

void CaptureScreen::RequestCapture(const Callback<Shared<Texture>>& callback)
{
    // A request made while one is pending is dropped together with its callback.
    if (_pending)
        return;
    // A given callback replaces those already registered; an empty one leaves them to receive the
    // picture.
    if (callback) {
        PostCapture.Clear();
        PostCapture.Add(callback);
    }
    _pending = StartRoutine(_CaptureAfterDrawing());
}

Routine CaptureScreen::_CaptureAfterDrawing()
{
    co_await engine::EndOfFrame{};
    if (!PostCapture.Empty())
        PostCapture.Raise(Capture({}, {engine::Screen::Width(), engine::Screen::Height()}, {}));
    // Each callback serves one capture and has to be registered again for the next.
    PostCapture.Clear();
}

// Copies a rectangle of the screen into a picture as large as the screen, with y counted upwards
// from the last row in both.
Shared<Texture> CaptureScreen::Capture(glm::ivec2 from, glm::ivec2 size, glm::ivec2 to)
{
    const Image screen = engine::Application::Current().Capture();
    Image picture{screen.width, screen.height};
    // Skips what would lie before either origin: a `from.x` of -5 starts the copy at x = 5.
    const glm::ivec2 first = glm::max(-glm::min(from, to), 0);
    // Cuts the copy at the far edges: on a screen 100 wide, 50 columns from x = 80 end after 20.
    const glm::ivec2 end = glm::min(size, glm::ivec2{screen.width, screen.height} - glm::max(from, to));
    const int bottomRow = screen.height - 1;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x)
            picture.At(to.x + x, bottomRow - to.y - y) = screen.At(from.x + x, bottomRow - from.y - y);
    }
    return Make<Texture>(std::move(picture));
}
