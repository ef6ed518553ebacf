#pragma once

#include <stdexcept>
#include <string_view>
#include <typeinfo>

namespace engine {

/// Thrown by going through an empty Ref or Shared.
struct EmptyReference : std::logic_error {
    using logic_error::logic_error;
};

/// Thrown for input that cannot be read: text, JSON, a file, a template. The message says where and why.
struct DataError : std::runtime_error {
    using runtime_error::runtime_error;
};

[[noreturn, gnu::cold]] void ThrowEmptyReference(const std::type_info& handle);

/// For a catch block at a hook, routine or callback boundary: logs what was caught and where.
[[gnu::cold]] void LogCaughtException(std::string_view where);

} // namespace engine
