#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sandbox {

/// What the client does with a refusal's message.
enum class Reaction : uint32_t { Nothing = 0, Dialog = 1, Toast = 2, Restart = 99, Quit = 100 };

/// Thrown to answer a request with an error object. Nothing that the request changed is kept.
struct Refusal : std::runtime_error {
    /// The number of every error that the client does not branch on.
    static constexpr uint32_t kGeneral = 1;

    explicit Refusal(const std::string& message, Reaction reaction = Reaction::Dialog, uint32_t number = kGeneral)
        : std::runtime_error(message), reaction(reaction), number(number)
    {
    }

    Reaction reaction;
    uint32_t number;
};

/// Refuses the request with `message` unless `condition` holds.
inline void Require(bool condition, const std::string& message)
{
    if (!condition)
        throw Refusal(message);
}

} // namespace sandbox
