#pragma once

#include <string>
#include <string_view>

namespace engine {

/// SHA-256 as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
/// HMAC-SHA-256 of `bytes` under `key`, as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view bytes);
/// Compares two texts in a time that does not depend on where they differ, for secrets and signatures.
bool SameSecret(std::string_view first, std::string_view second);

} // namespace engine
