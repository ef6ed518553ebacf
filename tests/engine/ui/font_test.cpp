/*
 * Checks the advance and the drawn image that Font gives for single code points: letters the
 * typeface has, letters it lacks, joining marks and the blank. A missing letter is compared with
 * the square in both weights.
 */
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr char32_t kSquare = U'\u25A1';
constexpr int kPixels = 32;

// Ink is a pixel that is not fully transparent; an image without pixels has none.
bool HasInk(const Font::GlyphImage& glyph)
{
    return std::ranges::any_of(glyph.image.pixels, [](const auto& pixel) { return pixel.a != 0; });
}

// The typeface has Hangul and Latin but no emoji: a family named "🐉🔥" read as nothing at all.
TEST(Font, ALetterTheTypefaceLacksShowsAsTheSquareInItsPlace)
{
    for (const bool bold : {false, true}) {
        for (const char32_t missing : {U'\U0001F409', U'\U0001F525', U'\u0E01'}) {
            SCOPED_TRACE(static_cast<uint32_t>(missing));
            EXPECT_FLOAT_EQ(Font::Advance(missing, bold), Font::Advance(kSquare, bold));
            const Font::GlyphImage drawn = Font::Render(missing, bold, kPixels);
            const Font::GlyphImage square = Font::Render(kSquare, bold, kPixels);
            // Two blank images would agree in size as well, so the comparisons below mean
            // something only once there is ink.
            ASSERT_TRUE(HasInk(drawn));
            EXPECT_EQ(drawn.image.width, square.image.width);
            EXPECT_EQ(drawn.image.height, square.image.height);
            EXPECT_EQ(drawn.top, square.top);
        }
    }
}

TEST(Font, LettersItHasAndMarksThatOnlyJoinAreDrawnAsBefore)
{
    for (const char32_t letter : {U'A', U'\uAC00', U'\u25A1'}) {
        EXPECT_GT(Font::Advance(letter, false), 0);
        EXPECT_TRUE(HasInk(Font::Render(letter, false, kPixels)));
    }
    EXPECT_NE(Font::Render(U'A', false, kPixels).image.width, Font::Render(kSquare, false, kPixels).image.width)
        << "a letter the typeface has keeps its own shape";
    // The joiner and the emoji variation selector inside "👨‍👩‍👧" and "❤️": three squares, not five.
    for (const char32_t mark : {U'\u200D', U'\uFE0F', U'\uFEFF'}) {
        // A mark takes no room and leaves no ink, while the blank further down leaves no ink but
        // does take room.
        EXPECT_EQ(Font::Advance(mark, false), 0);
        EXPECT_FALSE(HasInk(Font::Render(mark, false, kPixels)));
    }
    EXPECT_GT(Font::Advance(U' ', false), 0);
    EXPECT_FALSE(HasInk(Font::Render(U' ', false, kPixels)));
}

} // namespace
