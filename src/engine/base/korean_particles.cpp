#include "engine/base/korean_particles.h"

#include "engine/base/text.h"

#include <array>
#include <optional>

namespace engine::KoreanParticles {
namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr char32_t kFinals = 28;
constexpr char32_t kFinalRieul = 8;

/// How a word ends, as far as a particle cares.
enum class Ending { Vowel, Consonant, Rieul };

struct Pair {
    std::string_view written;
    std::string_view afterConsonant;
    std::string_view afterVowel;
    /// "으로" is the one whose vowel form also follows a final ㄹ.
    bool rieulTakesVowelForm = false;
};

constexpr std::array kPairs{
    Pair{"을(를)", "을", "를"},         Pair{"를(을)", "을", "를"},           Pair{"이(가)", "이", "가"},
    Pair{"가(이)", "이", "가"},         Pair{"은(는)", "은", "는"},           Pair{"는(은)", "은", "는"},
    Pair{"과(와)", "과", "와"},         Pair{"와(과)", "과", "와"},           Pair{"아(야)", "아", "야"},
    Pair{"야(아)", "아", "야"},         Pair{"으로(로)", "으로", "로", true}, Pair{"로(으로)", "으로", "로", true},
    Pair{"(으)로", "으로", "로", true},
};

bool IsColourMark(std::string_view inside)
{
    return inside == "-" || ((inside.size() == 6 || inside.size() == 8) &&
                             inside.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos);
}

/// Takes colour marks ("[ffb02e]", "[-]") and white space off the end of a filled text.
std::string_view WithoutTrailingMarks(std::string_view word)
{
    while (true) {
        word = word.substr(0, word.find_last_not_of(" \t\n") + 1);
        const size_t open = word.ends_with(']') ? word.rfind('[') : std::string_view::npos;
        if (open == std::string_view::npos || !IsColourMark(word.substr(open + 1, word.size() - open - 2)))
            return word;
        word = word.substr(0, open);
    }
}

/// Digits as they are read: 0 영, 1 일, 3 삼, 6 육, 7 칠 and 8 팔 end in a consonant, and a number ending in 0 is
/// read as 십, 백, 천 or 만, which do too.
std::optional<Ending> DigitEnding(char32_t digit)
{
    switch (digit) {
    case U'1':
    case U'7':
    case U'8': return Ending::Rieul;
    case U'0':
    case U'3':
    case U'6': return Ending::Consonant;
    case U'2':
    case U'4':
    case U'5':
    case U'9': return Ending::Vowel;
    default: return std::nullopt;
    }
}

std::optional<Ending> EndingOf(std::string_view word)
{
    const std::u32string characters = DecodeUtf8(WithoutTrailingMarks(word));
    if (characters.empty())
        return std::nullopt;
    const char32_t last = characters.back();
    if (last < kFirstSyllable || last > kLastSyllable)
        return DigitEnding(last);
    const char32_t final = (last - kFirstSyllable) % kFinals;
    return final == 0 ? Ending::Vowel : final == kFinalRieul ? Ending::Rieul : Ending::Consonant;
}

} // namespace

Choice Choose(std::string_view word, std::string_view text)
{
    // Every pair starts with a Hangul letter or "(": most texts after a placeholder are let through at once.
    constexpr unsigned char kFirstNonAscii = 0x80;
    if (text.empty() || (text.front() != '(' && static_cast<unsigned char>(text.front()) < kFirstNonAscii))
        return {};
    for (const Pair& pair : kPairs) {
        if (!text.starts_with(pair.written))
            continue;
        const std::optional<Ending> ending = EndingOf(word);
        if (!ending)
            return {};
        const bool vowelForm = *ending == Ending::Vowel || (*ending == Ending::Rieul && pair.rieulTakesVowelForm);
        return {vowelForm ? pair.afterVowel : pair.afterConsonant, pair.written.size()};
    }
    return {};
}

} // namespace engine::KoreanParticles
