#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The MD5 digest as 32 lower-case hexadecimal digits. It tells versions apart; it keeps nothing secret or safe.
std::string Md5Hex(std::string_view bytes);

} // namespace engine
