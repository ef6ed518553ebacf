/*
 * Hashes all the bytes in one OpenSSL call and prints each digest byte as two digits, so a zero
 * byte gives "00".
 */
#include "engine/base/md5.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace engine {

std::string Md5Hex(std::string_view bytes)
{
    std::array<unsigned char, 16> digest{};
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1)
        throw std::runtime_error{"MD5 is not available"};
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace engine
