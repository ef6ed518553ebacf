#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the web API needs of a store's receipt. None of it is ever logged.
struct GoogleReceipt {
    std::optional<std::string> transaction;
    /// The purchase data, as compact JSON.
    std::string wasJson;
    std::optional<std::string> signature;
};

// Both log why, and give nothing, for a receipt that cannot be read.
std::optional<GoogleReceipt> ParseGoogleReceipt(std::string_view receipt);
/// Gives the signature.
std::optional<std::string> ParseAppleReceipt(std::string_view receipt);
