#include "engine/render/texture.h"
#include "ui/effects/image_effects.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::Pixel;

/// A line of pixels whose red channels are the given values, the rest opaque black.
engine::Texture Line(std::initializer_list<std::uint8_t> reds)
{
    Image image{static_cast<int>(reds.size()), 1};
    int x = 0;
    for (const std::uint8_t red : reds)
        image.At(x++, 0) = Pixel{red, 0, 0, 255};
    return engine::Texture{std::move(image)};
}

std::vector<int> Reds(const engine::Texture& texture)
{
    std::vector<int> reds;
    for (const Pixel& pixel : texture.Pixels().pixels)
        reds.push_back(pixel.r);
    return reds;
}

TEST(BlurUtil, EachPixelAveragesTheRunAheadAndTheOneBehindCountingItselfTwiceButTheFirst)
{
    // Position 1 takes 1, 2 and itself again; 2 takes 2, 3, 2 and 1; 3 takes 3, 4, 3 and 2; the ends see no light.
    EXPECT_EQ(Reds(*BlurUtil::FastBlur(Line({0, 0, 255, 0, 0}), 2, 1)), (std::vector{0, 85, 128, 64, 0}));
    EXPECT_EQ(Reds(*BlurUtil::FastBlur(Line({0, 0, 255, 0, 0}), 0, 2)), (std::vector{0, 0, 255, 0, 0}))
        << "without a radius the picture stays as it is";
}

} // namespace
