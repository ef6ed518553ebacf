#include "engine/ui/text_block.h"

#include "engine/base/text.h"
#include "engine/ui/font.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'\u2026';

std::optional<Color> ParseColorTag(std::string_view digits)
{
    // Short enough to stay within the string's own room.
    std::string hex{"#"};
    hex += digits;
    Color color;
    const bool isColor = (digits.size() == 6 || digits.size() == 8) && ParseText(hex, color);
    return isColor ? std::optional{color} : std::nullopt;
}

/// Applies the tag that `text` starts with to the stack of colours and gives its length in bytes, or 0 when it is
/// none. Tags are plain ASCII, and no byte of a longer character reads as one of theirs.
std::size_t ReadTag(std::string_view text, std::vector<Color>& colors)
{
    constexpr std::size_t kLongestTag = 10;
    const std::size_t close = text.substr(0, kLongestTag).find(']');
    if (text.front() != '[' || close == std::string_view::npos)
        return 0;

    const std::string_view tag = text.substr(1, close - 1);
    if (const std::optional<Color> color = ParseColorTag(tag))
        colors.push_back(*color);
    else if (tag != "-")
        return 0;
    else if (!colors.empty())
        colors.pop_back();
    return close + 1;
}

/// Makes room for `count` in one step, doubling at least, so that a text that grows a letter at a time does not
/// move its letters each time.
template <class T, class Allocator>
void KeepRoomFor(std::vector<T, Allocator>& list, std::size_t count)
{
    if (count > list.capacity())
        list.reserve(std::max(count, 2 * list.capacity()));
}

} // namespace

void TextBlock::KeepRoom(std::size_t letters, std::size_t lines)
{
    _letters.reserve(letters);
    _lines.reserve(lines);
}

void TextBlock::Assign(std::string_view text, bool bold, bool markup)
{
    _letters.clear();
    _lines.clear();
    _colors.clear();
    _brokenAt.reset();
    _bold = bold;

    // A letter takes one leading byte, unless it is malformed, so this is the room that well-formed text needs.
    KeepRoomFor(_letters, static_cast<std::size_t>(std::ranges::count_if(
                              text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; })));
    for (std::string_view rest = text; !rest.empty();) {
        if (const std::size_t tagLength = markup ? ReadTag(rest, _colors) : 0; tagLength > 0) {
            rest.remove_prefix(tagLength);
            continue;
        }
        const char32_t code = TakeCharacter(rest);
        _letters.push_back({code, code < U' ' ? 0 : Font::Advance(code, bold)});
        if (!_colors.empty())
            _letters.back().color = _colors.back();
    }
}

void TextBlock::Break(float width)
{
    constexpr float kRoundingSlack = 0.01f;
    if (_brokenAt == width)
        return;
    _brokenAt = width;
    _lines.clear();
    std::size_t first = 0;
    std::size_t lastBlank = 0;
    float pen = 0;
    for (std::size_t i = 0; i < _letters.size(); ++i) {
        const Letter& letter = _letters[i];
        if (letter.code == U' ')
            lastBlank = i;
        pen += letter.advance;

        const bool isFeed = letter.code == U'\n';
        if (!isFeed && (pen <= width + kRoundingSlack || i == first))
            continue;
        const bool atBlank = !isFeed && lastBlank > first;
        const std::size_t end = atBlank ? lastBlank : i;
        _lines.push_back(_LineOf(first, end));
        first = isFeed || atBlank ? end + 1 : end;
        pen = _LineOf(first, i + 1).width;
    }
    _lines.push_back(_LineOf(first, _letters.size()));
}

void TextBlock::Truncate(float width, std::size_t lineCount)
{
    _brokenAt.reset();
    const bool dropsLines = _lines.size() > lineCount;
    _lines.resize(std::min(_lines.size(), lineCount));
    const float ellipsisWidth = Font::Advance(kEllipsis, _bold);
    for (Line& line : _lines) {
        if (line.count == 0 || (line.width <= width && !(dropsLines && &line == &_lines.back())))
            continue;
        do
            line = _LineOf(line.first, line.first + line.count - 1);
        while (line.count > 0 && line.width + ellipsisWidth > width);
        _letters[line.first + line.count].code = kEllipsis;
        _letters[line.first + line.count].advance = ellipsisWidth;
        line = _LineOf(line.first, line.first + line.count + 1);
    }
}

Vec2 TextBlock::Size() const
{
    float width = 0;
    for (const Line& line : _lines)
        width = std::max(width, line.width);
    return {width, static_cast<float>(_lines.size()) * Font::kLineHeight};
}

std::string TextBlock::Plain() const
{
    std::u32string codes;
    for (const Letter& letter : _letters)
        codes += letter.code;
    return EncodeUtf8(codes);
}

TextBlock::Line TextBlock::_LineOf(std::size_t first, std::size_t end) const
{
    Line line{first, end - first};
    for (const Letter& letter : LettersOf(line))
        line.width += letter.advance;
    return line;
}

} // namespace engine
