#pragma once

#include "engine/base/date_time.h"
#include "engine/base/enum.h"

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One argument of Format: a number, a bool, a text, an enum (by name) or a DateTime.
class FormatArgument {
public:
    FormatArgument(std::string_view text) : _kind{Kind::Text}, _text{text} {}
    FormatArgument(const std::string& text) : _kind{Kind::Text}, _text{text} {}
    FormatArgument(const char* text) : _kind{Kind::Text}, _text{text} {}
    FormatArgument(DateTime time) : _kind{Kind::Time}, _magnitude{static_cast<uint64_t>(time.Ticks())} {}
    FormatArgument(float number) : _kind{Kind::Float}, _real{number} {}
    FormatArgument(double number) : _kind{Kind::Double}, _real{number} {}

    template <std::integral Int>
    FormatArgument(Int number)
    {
        if constexpr (std::same_as<Int, bool>)
            *this = FormatArgument{number ? "True" : "False"};
        else if constexpr (std::same_as<Int, char>)
            *this = FormatArgument{std::string_view{&number, 1}};
        else if constexpr (std::is_signed_v<Int>)
            _SetInteger(number);
        else
            _magnitude = number;
    }

    template <class E>
        requires std::is_enum_v<E>
    FormatArgument(E value)
    {
        if constexpr (NamedEnum<E>)
            *this = FormatArgument{EnumName(value)};
        else
            _SetInteger(static_cast<int64_t>(value));
    }

    std::string Print(std::string_view style) const;

private:
    enum class Kind { Integer, Float, Double, Text, Time };

    void _SetInteger(int64_t number);
    std::string _Fixed(int decimals, bool percent) const;
    std::string _Pictured(std::string_view picture) const;

    Kind _kind = Kind::Integer;
    bool _negative = false;
    uint64_t _magnitude = 0;
    double _real = 0;
    std::string _text;
};

/// A placeholder that is malformed or has no argument is left as it stands, where it will be seen. A Korean particle
/// written in both forms right after a placeholder ("{0}을(를)") takes the one that the filled word calls for.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

/// Fills `{0}`, `{1:N0}` and `{2,5:F1}` placeholders; `{{` and `}}` are braces.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    const std::initializer_list<FormatArgument> arguments{FormatArgument(args)...};
    return FormatList(pattern, arguments);
}

/// Styles for numbers: "N0" grouped, "F2" fixed, "P0" percent, "D2" zero-padded, "X2" hexadecimal, or a picture such
/// as "0.##" or "#,##0". A DateTime takes its own patterns. Halves round to even, and no locale is consulted.
inline std::string FormatValue(const FormatArgument& value, std::string_view style = {})
{
    return value.Print(style);
}

} // namespace engine
