/*
 * Expands patterns with numbered placeholders and prints numbers, texts and times by style.
 * FormatList scans the pattern and hands what stands between braces to Fill, which picks the
 * argument, has it printed and pads it to the width. Print turns a number into plain digits
 * through _Fixed, and the string helpers then group or zero-pad those digits; any style that is
 * not a known letter goes to _Pictured.
 */
#include "engine/base/format.h"

#include "engine/base/korean_particles.h"
#include "engine/base/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kDefaultDecimals = 2;
constexpr int kMaxWidth = 99;

size_t FirstDigit(std::string_view number)
{
    return number.starts_with('-') ? 1 : 0;
}

size_t EndOfWholePart(std::string_view number)
{
    return std::min(number.find('.'), number.size());
}

// Works from the point leftwards, so an inserted comma never shifts the places still to come:
// "-1234567.5" becomes "-1234,567.5", then "-1,234,567.5".
std::string Grouped(std::string number)
{
    for (size_t at = EndOfWholePart(number); at > FirstDigit(number) + 3;)
        number.insert(at -= 3, ",");
    return number;
}

// Counts only whole digits and pads after the sign: "-7" to 3 digits gives "-007".
std::string ZeroPadded(std::string number, size_t digits)
{
    const size_t present = EndOfWholePart(number) - FirstDigit(number);
    return number.insert(FirstDigit(number), digits - std::min(digits, present), '0');
}

/// `placeholder` is what stands between the braces.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArgument> arguments)
{
    // For "2,5:F1" the head is "2,5", giving index 2 and width 5, and the style is "F1". Without a
    // colon the clamp leaves an empty style.
    const size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');
    const std::optional<size_t> index = ParseNumber<size_t>(head.substr(0, comma));
    const std::optional<int> width = comma == std::string_view::npos ? 0 : ParseNumber<int>(head.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width || *width < -kMaxWidth || *width > kMaxWidth)
        return std::nullopt;

    const std::string text = arguments[*index].Print(placeholder.substr(std::min(colon + 1, placeholder.size())));
    // A negative width aligns left, a positive one right; longer text is not cut.
    return *width < 0 ? fmt::format("{:<{}}", text, -*width) : fmt::format("{:>{}}", text, *width);
}

} // namespace

void FormatArgument::_SetInteger(int64_t number)
{
    _negative = number < 0;
    // Negating as unsigned keeps the lowest int64_t, whose magnitude has no signed counterpart.
    _magnitude = _negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}

std::string FormatArgument::Print(std::string_view style) const
{
    if (_kind == Kind::Text)
        return _text;
    if (_kind == Kind::Time) {
        const DateTime time = DateTime::FromTicks(static_cast<int64_t>(_magnitude));
        return style.empty() ? time.ToString() : time.ToString(style);
    }
    // Integers pass this test because their _real stays 0.
    if (!std::isfinite(_real))
        return std::isnan(_real) ? "NaN" : _real > 0 ? "Infinity" : "-Infinity";
    // Narrowed back to float so that 0.1f prints as "0.1", not with the extra digits of its
    // double.
    if (style.empty() && _kind != Kind::Integer)
        return _kind == Kind::Float ? fmt::format("{}", static_cast<float>(_real)) : fmt::format("{}", _real);
    if (style.empty())
        return _Fixed(0, false);

    // A letter followed by something other than a number is a picture, as is "#,##0".
    const std::optional<uint8_t> digits = ParseNumber<uint8_t>(style.substr(1));
    if (style.size() > 1 && !digits)
        return _Pictured(style);
    switch (ToUpper(style).front()) {
    case 'N': return Grouped(_Fixed(digits.value_or(kDefaultDecimals), false));
    case 'F': return _Fixed(digits.value_or(kDefaultDecimals), false);
    case 'P': return Grouped(_Fixed(digits.value_or(kDefaultDecimals), true)) + "%";
    case 'D': return ZeroPadded(_Fixed(0, false), digits.value_or(0));
    case 'X': {
        const std::string hex = ZeroPadded(fmt::format("{:x}", _magnitude), digits.value_or(0));
        return style.front() == 'X' ? ToUpper(hex) : hex;
    }
    default: return _Pictured(style);
    }
}

std::string FormatArgument::_Fixed(int decimals, bool percent) const
{
    std::string digits;
    if (_kind == Kind::Integer) {
        // Appending "00" multiplies by 100 without overflow, and zero stays a single digit.
        digits = std::to_string(_magnitude) + (percent && _magnitude != 0 ? "00" : "");
        digits += decimals > 0 ? "." + std::string(decimals, '0') : "";
    } else {
        digits = fmt::format("{:.{}f}", std::abs(_real) * (percent ? 100 : 1), decimals);
    }
    // The sign is dropped once rounding leaves only zeros: -0.001 at two decimals gives "0.00".
    const bool showsAsZero = digits.find_first_not_of("0.") == std::string::npos;
    return (_negative || _real < 0) && !showsAsZero ? "-" + digits : digits;
}

// With "#,##0.##", 1234.5 is fixed to "1234.50", loses one optional zero and is grouped to
// "1,234.5". Text around the digit places is kept.
std::string FormatArgument::_Pictured(std::string_view picture) const
{
    const size_t first = picture.find_first_of("0#.");
    if (first == std::string_view::npos)
        return std::string{picture};
    const size_t end = std::min(picture.find_first_not_of("0#.,", first), picture.size());
    const std::string_view core = picture.substr(first, end - first);
    const std::string_view whole = core.substr(0, EndOfWholePart(core));
    const std::string_view fraction = core.substr(std::min(whole.size() + 1, core.size()));

    std::string number = _Fixed(static_cast<int>(fraction.size()), Contains(picture, "%"));
    for (auto optional = std::ranges::count(fraction, '#'); optional > 0 && number.ends_with('0'); --optional)
        number.pop_back();
    if (number.ends_with('.'))
        number.pop_back();
    // Padding comes before grouping, as commas would otherwise count as digits.
    number = ZeroPadded(number, std::ranges::count(whole, '0'));
    if (Contains(whole, ","))
        number = Grouped(number);
    return fmt::format("{}{}{}", picture.substr(0, first), number, picture.substr(end));
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments)
{
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const std::string_view rest = pattern.substr(at);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += pattern[at++];
            continue;
        }
        const size_t close = rest.starts_with('{') ? rest.find('}') : std::string_view::npos;
        const auto filled = close != std::string_view::npos ? Fill(rest.substr(1, close - 1), arguments) : std::nullopt;
        if (filled) {
            text += *filled;
            // Lands on the closing brace, which the loop's own step then passes.
            at += close;
            const KoreanParticles::Choice particle = KoreanParticles::Choose(*filled, pattern.substr(at + 1));
            text += particle.form;
            at += particle.length;
        } else {
            // An unfilled placeholder loses nothing: its brace is copied and the scan goes on with
            // the next character.
            text += pattern[at];
        }
    }
    return text;
}

} // namespace engine
