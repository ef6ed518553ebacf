#pragma once

#include <string>
#include <string_view>

/// Keeps credentials out of logs and recordings.
namespace Secrets {

/// What stands in place of a secret value.
inline constexpr std::string_view kWithheld = "\"***\"";

bool IsSecretRequestKey(std::string_view key);

/// A reply's text, for the log: the secret values replaced, and players' names and chat too. The text need not be
/// JSON, nor complete.
std::string Withhold(std::string_view reply);

/// A reply's text without the secret members, at any depth.
std::string Omit(std::string_view reply);

} // namespace Secrets
