#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

inline Pixel ToPixel(Color color)
{
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// A picture in memory: rows from the top down, alpha not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int width, int height, Pixel fill = {});

    /// The largest picture that is decoded, on either side.
    static constexpr int kLargestSide = 4096;

    /// Reads PNG or SVG, the kinds that content is packed in; nothing when the bytes are neither, or when they
    /// say that the picture is larger than `kLargestSide`, which is found out before any pixel is made. `scale`
    /// enlarges an SVG.
    static std::optional<Image> Decode(std::string_view bytes, float scale = 1);
    /// The width and height that the bytes announce, without decoding them; nothing for another kind of file.
    static std::optional<std::pair<double, double>> AnnouncedSize(std::string_view bytes);
    bool SavePng(const std::filesystem::path& path) const;

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace engine
