#pragma once

#include <string>
#include <string_view>

namespace sandbox {

/// A refusal's message in the player's language ("ko" or anything else for English), as a real server words its
/// errors for whoever asked.
std::string RefusalText(std::string_view message, std::string_view language);

} // namespace sandbox
