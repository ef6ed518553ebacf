/*
 * Turns text into Base64 ciphertext and back through OpenSSL's EVP interface. `Encrypt` runs the
 * cipher and then encodes; `Decrypt` decodes first and then runs the same routine the other way.
 * The helpers report failure as an empty optional, which the public methods turn into exceptions.
 * The key and initial vector are set only in the constructor, and each call makes its own cipher
 * context.
 */
#include "net/protocol/aes_cipher.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kBlockSize = 16;

// The order matters: the values are passed to OpenSSL as its flag, 0 to decrypt and 1 to encrypt.
enum class Direction { Decrypt, Encrypt };

std::optional<Bytes> RunCipher(Direction direction, const Bytes& key, const Bytes& iv, const Bytes& input)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 bytes of text become 32: 16 in `body` and 16 in `tail`.
    Bytes output(input.size() + kBlockSize);
    int body = 0;
    int tail = 0;
    const bool succeeded =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), int(direction)) &&
        EVP_CipherUpdate(context.get(), output.data(), &body, input.data(), int(input.size())) &&
        EVP_CipherFinal_ex(context.get(), output.data() + body, &tail);
    if (!succeeded)
        return std::nullopt;
    output.resize(size_t(body) + size_t(tail));
    return output;
}

std::string ToBase64(const Bytes& bytes)
{
    // Every 3 bytes, or part of 3, give 4 characters, and OpenSSL appends a zero byte: 16 bytes
    // need 24 + 1.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(text.data(), bytes.data(), int(bytes.size()));
    return {text.begin(), text.begin() + length};
}

std::optional<Bytes> FromBase64(std::string_view text)
{
    Bytes bytes(text.size() / 4 * 3 + 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
    // OpenSSL counts a zero byte for each padding character.
    const int padding = int(text.ends_with('=')) + int(text.ends_with("=="));
    // Malformed input gives a length of -1, which is below any padding count.
    if (length < padding)
        return std::nullopt;
    bytes.resize(size_t(length - padding));
    return bytes;
}

} // namespace

AESCipher::AESCipher(std::string_view key, std::string_view initialVector)
{
    if (key.empty())
        throw std::invalid_argument("The key is not null.");
    if (initialVector.empty())
        throw std::invalid_argument("The initial vector cis not null.");
    _key = hex2Byte(key);
    _iv = hex2Byte(initialVector);
    // OpenSSL gets bare pointers and reads 16 bytes from each, so shorter values must not get past
    // here.
    if (_key.size() != kBlockSize || _iv.size() != kBlockSize)
        throw std::invalid_argument("The key and the initial vector must be 32 hexadecimal digits each.");
}

std::string AESCipher::Encrypt(std::string_view text) const
{
    const auto cipher = RunCipher(Direction::Encrypt, _key, _iv, Bytes(text.begin(), text.end()));
    if (!cipher)
        throw std::invalid_argument("text is not a valid string!(Encrypt)");
    return ToBase64(*cipher);
}

std::string AESCipher::Decrypt(std::string_view text) const
{
    if (text.empty())
        throw std::invalid_argument("text is not null.");
    const auto cipher = FromBase64(text);
    const auto plain = cipher ? RunCipher(Direction::Decrypt, _key, _iv, *cipher) : std::nullopt;
    if (!plain)
        throw std::invalid_argument("text is not a valid string!(Decrypt)");
    return {plain->begin(), plain->end()};
}

std::vector<uint8_t> AESCipher::hex2Byte(std::string_view hex)
{
    Bytes bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = hex.data() + 2 * i;
        // Parsing stops at the first character that is no hex digit, so "1G" ends one short and is
        // refused.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2)
            throw std::invalid_argument("hex is not a valid hex number!");
    }
    return bytes;
}

std::string AESCipher::byte2Hex(std::span<const uint8_t> bytes)
{
    // The format applies to each byte: 10 and 255 give "0AFF".
    return fmt::format("{:02X}", fmt::join(bytes, ""));
}
