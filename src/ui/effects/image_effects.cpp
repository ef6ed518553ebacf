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

Image BlurImage(const Image& image, int radius, bool horizontal)
{
    Image blurred = image;
    const int length = horizontal ? image.width : image.height;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int here = horizontal ? x : y;
            Color sum = Color::Clear();
            float count = 0;
            const auto add = [&](int at) {
                sum = sum + ColorOf(horizontal ? image.At(at, y) : image.At(x, at));
                ++count;
            };
            for (int at = here; at < std::min(here + radius, length); ++at)
                add(at);
            for (int at = here; at > std::max(here - radius, 0); --at)
                add(at);
            if (count > 0)
                blurred.At(x, y) = engine::ToPixel(sum * (1 / count));
        }
    }
    return blurred;
}

void Tint(Image& image, const Image& mask, Color color)
{
    constexpr float kCovering = 0.2f;
    for (int y = 0; y < std::min(image.height, mask.height); ++y) {
        for (int x = 0; x < std::min(image.width, mask.width); ++x) {
            if (ColorOf(mask.At(x, y)).a > kCovering)
                image.At(x, y) = engine::ToPixel(ColorOf(image.At(x, y)) * color);
        }
    }
}

} // namespace

Shared<Texture> BlurUtil::FastBlur(const Texture& image, int radius, int iterations)
{
    Image pixels = image.Pixels();
    for (int i = 0; i < iterations; ++i)
        pixels = BlurImage(BlurImage(pixels, radius, true), radius, false);
    return Make<Texture>(std::move(pixels));
}

void ColorKeyTexture::OnActivate()
{
    if (targets.empty() && texx)
        UpdateTexture();
}

void ColorKeyTexture::UpdateTexture()
{
    Image pixels = texx->Pixels();
    for (size_t i = 0; i < std::min(alphaTex.size(), colors.size()); ++i)
        Tint(pixels, alphaTex[i]->Pixels(), colors[i]);
    result = Make<Texture>(std::move(pixels));

    if (targets.empty()) {
        targets = GetObject().GetComponentsInChildren<engine::Renderer>();
        std::erase_if(targets, [this](const auto& renderer) { return renderer->texture.Get() != texx.Get(); });
    }
    for (const Ref<engine::Renderer>& target : targets)
        target->texture = result;
}

void CaptureScreen::RequestCapture(const Callback<Shared<Texture>>& callback)
{
    if (_pending)
        return;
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
    PostCapture.Clear();
}

Shared<Texture> CaptureScreen::Capture(glm::ivec2 from, glm::ivec2 size, glm::ivec2 to)
{
    const Image screen = engine::Application::Current().Capture();
    Image picture{screen.width, screen.height};
    const glm::ivec2 first = glm::max(-glm::min(from, to), 0);
    const glm::ivec2 end = glm::min(size, glm::ivec2{screen.width, screen.height} - glm::max(from, to));
    const int bottomRow = screen.height - 1;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x)
            picture.At(to.x + x, bottomRow - to.y - y) = screen.At(from.x + x, bottomRow - from.y - y);
    }
    return Make<Texture>(std::move(picture));
}
