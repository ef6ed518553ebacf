/*
 * Computes SHA-256 and HMAC-SHA-256 with OpenSSL into a 32-byte array that Hex spells out, and
 * compares secrets without stopping at the first difference; a failure reported by OpenSSL is
 * thrown, not returned as a digest.
 */
#include "engine/base/digest.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace engine {

namespace {

using Digest = std::array<unsigned char, 32>;

std::string Hex(const Digest& digest)
{
    // Two digits for each byte, so 10 gives 0a.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace

std::string Sha256Hex(std::string_view bytes)
{
    Digest digest{};
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error{"SHA-256 is not available"};
    return Hex(digest);
}

std::string HmacSha256Hex(std::string_view key, std::string_view bytes)
{
    Digest digest{};
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
              bytes.size(), digest.data(), &length))
        throw std::runtime_error{"HMAC-SHA-256 is not available"};
    return Hex(digest);
}

bool SameSecret(std::string_view first, std::string_view second)
{
    // CRYPTO_memcmp reads the same number of bytes from both, so the sizes must match first.
    return first.size() == second.size() && CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}

} // namespace engine
