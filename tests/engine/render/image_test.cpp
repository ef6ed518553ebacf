/*
 * Checks which bytes Image::Decode accepts, what size it gives them, and how it draws SVG
 * gradients. The inputs are built in memory, apart from one PNG that is saved to a temporary
 * folder and read back. Refusal is expected as an empty result, both for kinds that are not taken
 * and for pictures whose stated size is too large.
 */
#include "engine/render/image.h"
#include "support/temporary_folder.h"

#include "engine/base/files.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;

/// The signature and the header chunk of a PNG of that size, and nothing after: what a bomb needs.
std::string PngHeader(uint32_t width, uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal holds zero bytes, at which a plain C string would
    // end.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores its numbers with the highest byte first, width before height: 25,000 is 0x61A8
    // and goes out as 00 00 61 A8.
    for (const uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char((side >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    // Zeros stand where the checksum and the pixel data would be, so a refusal has to come without
    // a whole picture to decode.
    return bytes + std::string(1400, '\0');
}

std::string Svg(const std::string& attributes)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + "><rect width=\"4\" height=\"4\"/></svg>";
}

TEST(Image, OnlyPackedKindsOfAModestSizeAreDecoded)
{
    const TemporaryFolder folder;
    ASSERT_TRUE(Image(3, 2, {255, 0, 0, 255}).SavePng(folder.Path() / "small.png"));
    const std::string png = engine::Files::Read(folder.Path() / "small.png").value();

    const struct {
        const char* what;
        std::string bytes;
        float scale;
        // Empty where decoding must be refused. At four bytes a pixel, 25,000 by 25,000 comes to
        // 2.5 GB; 1000 at a scale of 5 asks for 5000 a side, so the limit has to apply after
        // scaling.
        std::optional<std::pair<int, int>> decoded;
    } cases[] = {
        {"a PNG", png, 1, std::pair{3, 2}},
        {"an SVG", Svg(R"(width="10" height="12")"), 1, std::pair{10, 12}},
        {"an SVG by its view box", Svg(R"(viewBox="0 0 20 8")"), 1, std::pair{20, 8}},
        {"an SVG in inches", Svg(R"(width="1in" height="1in")"), 1, std::pair{96, 96}},
        {"a PNG that asks for 2.5 GB", PngHeader(25'000, 25'000), 1, std::nullopt},
        {"a PNG a pixel too wide", PngHeader(Image::kLargestSide + 1, 1), 1, std::nullopt},
        {"an SVG that asks for 40 GB", Svg(R"(width="100000" height="100000")"), 1, std::nullopt},
        {"an SVG made too large by its view box", Svg(R"(viewBox="0 0 90000 10")"), 1, std::nullopt},
        {"an SVG made too large by its scale", Svg(R"(width="1000" height="1000")"), 5, std::nullopt},
        {"a JPEG", std::string("\xff\xd8\xff\xe0\0\x10JFIF", 10) + std::string(100, '\0'), 1, std::nullopt},
        {"nothing", "", 1, std::nullopt},
    };
    for (const auto& each : cases) {
        const std::optional<Image> image = Image::Decode(each.bytes, each.scale);
        // Stops the test on a mismatch, as the size below is read from the expected pair, which
        // must not be empty then.
        ASSERT_EQ(image.has_value(), each.decoded.has_value()) << each.what;
        if (image)
            EXPECT_EQ(std::pair(image->width, image->height), *each.decoded) << each.what;
    }
}

TEST(Image, GradientsPlacedInSharesOfTheirBoxDrawAcrossIt)
{
    // The same picture in the ways SVG allows a gradient to be placed: in fractions or percentages of the box that
    // it fills, or in user units. Each must run from red at the left to blue at the right, and a radial one must
    // leave its middle clear.
    const auto picture = [](const std::string& gradient) {
        // The second raw string needs a delimiter of its own, because url(#g) followed by a quote
        // would end a plain one.
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="40" viewBox="0 0 100 40"><defs>)" +
               gradient + R"svg(</defs><rect width="100" height="40" fill="url(#g)"/></svg>)svg";
    };
    // Kept apart from the cases so that they differ in nothing but how the gradient is placed.
    const std::string stops = R"(<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>)";
    const struct {
        const char* what;
        std::string gradient;
    } across[] = {
        {"fractions", R"(<linearGradient id="g" x1="0" y1="0" x2="1" y2="0">)" + stops + "</linearGradient>"},
        {"fractions without their nought", R"(<linearGradient id="g" x1=".0" x2="1.">)" + stops + "</linearGradient>"},
        {"percentages", R"(<linearGradient id="g" x1="0%" x2="100%">)" + stops + "</linearGradient>"},
        {"user units",
         R"(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" x2="100">)" + stops + "</linearGradient>"},
    };
    for (const auto& each : across) {
        const std::optional<Image> image = Image::Decode(picture(each.gradient));
        ASSERT_TRUE(image) << each.what;
        // The box is 100 wide, so column 2 has its centre at 0.025 of the way: about 249 of red
        // and 6 of blue. Column 97 is its mirror, and column 50 has nearly equal shares.
        const engine::Pixel left = image->At(2, 20), middle = image->At(50, 20), right = image->At(97, 20);
        EXPECT_GT(left.r, 230) << each.what;
        EXPECT_LT(left.b, 25) << each.what;
        EXPECT_GT(right.b, 230) << each.what;
        EXPECT_LT(right.r, 25) << each.what;
        EXPECT_NEAR(middle.r, middle.b, 30) << each.what;
    }

    // The radius is half the box in each direction, which makes an ellipse of 50 by 20. The middle
    // lies well inside the clear 0.6 of it; the corner lies about 1.4 radii out, past the last
    // stop, and keeps that stop's full opacity.
    const std::optional<Image> vignette = Image::Decode(picture(
        R"(<radialGradient id="g" cx=".5" cy=".5" r=".5"><stop offset=".6" stop-color="#ff0000" stop-opacity="0"/>)"
        R"(<stop offset="1" stop-color="#ff0000" stop-opacity="1"/></radialGradient>)"));
    ASSERT_TRUE(vignette);
    EXPECT_EQ(vignette->At(50, 20).a, 0);
    EXPECT_GT(vignette->At(0, 0).a, 200);
}

} // namespace
