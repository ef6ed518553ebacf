#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// AES-128-CBC with PKCS7 padding, between UTF-8 text and Base64. Every request body travels this way.
/// All failures are `std::invalid_argument`.
class AESCipher {
public:
    /// Both are 32 hexadecimal digits.
    AESCipher(std::string_view key, std::string_view initialVector);

    std::string Encrypt(std::string_view text) const;
    std::string Decrypt(std::string_view text) const;

    /// A last odd digit is ignored.
    static std::vector<uint8_t> hex2Byte(std::string_view hex);
    static std::string byte2Hex(std::span<const uint8_t> bytes);

private:
    std::vector<uint8_t> _key;
    std::vector<uint8_t> _iv;
};
