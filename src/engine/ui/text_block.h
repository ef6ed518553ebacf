#pragma once

#include "engine/base/math.h"
#include "engine/base/small_blocks.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A text made ready to show: its letters with their colours, broken into lines. Measures are in ems.
class TextBlock {
public:
    struct Letter {
        char32_t code = 0;
        float advance = 0;
        /// None takes the label's colour.
        std::optional<Color> color{};
    };

    struct Line {
        std::size_t first = 0;
        std::size_t count = 0;
        float width = 0;
    };

    /// Keeps room for that many letters and lines, so that texts up to that long are shown without allocating.
    void KeepRoom(std::size_t letters, std::size_t lines);
    /// Writes over the letters and lines that were there, in the room they had. With `markup`, "[rrggbb]" or
    /// "[rrggbbaa]" starts a colour and "[-]" returns to the one before.
    void Assign(std::string_view text, bool bold, bool markup);
    /// Breaks at line feeds, and between words where a line would grow wider than `width`. Breaking again at the
    /// width of the last break leaves the lines as they are: a label tries size after size, each at one width.
    void Break(float width);
    /// Drops what does not fit, ending each shortened line with an ellipsis. Assign brings it back.
    void Truncate(float width, std::size_t lineCount);

    std::span<const Line> Lines() const { return _lines; }
    std::span<const Letter> LettersOf(const Line& line) const { return {_letters.data() + line.first, line.count}; }
    Vec2 Size() const;
    /// The text without its markup.
    std::string Plain() const;

private:
    Line _LineOf(std::size_t first, std::size_t end) const;

    // From the blocks kept for reuse, as a closed screen's labels give theirs back to the next screen's.
    std::vector<Letter, detail::BlockAllocator<Letter>> _letters;
    std::vector<Line, detail::BlockAllocator<Line>> _lines;
    /// The colours that the markup has opened, kept between texts.
    std::vector<Color> _colors;
    /// The width that the lines were last broken at, until they change otherwise.
    std::optional<float> _brokenAt;
    bool _bold = false;
};

} // namespace engine
