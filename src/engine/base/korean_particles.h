#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A Korean particle takes one form after a word that ends in a final consonant and another after one that ends in a
/// vowel, so a text written as "{0}을(를)" carries both forms for a noun that is filled in later. These choose the form
/// that the noun takes, from its last syllable (or digit, as it is read).
namespace KoreanParticles {

/// When `text` starts with a particle written in both forms ("을(를)", "이(가)", "은(는)", "과(와)", "아(야)",
/// "으로(로)", "(으)로", or either order), the form that follows `word`, and how many bytes of `text` the pair takes.
/// Nothing (a length of 0) when `text` starts with no such pair, or when `word`'s ending does not tell, as after
/// Latin letters: the pair is then kept as it is written.
struct Choice {
    std::string_view form;
    size_t length = 0;
};
Choice Choose(std::string_view word, std::string_view text);

} // namespace KoreanParticles

} // namespace engine
