/*
 * Checks that AESCipher turns text into Base64 and back, that its hexadecimal helpers agree, and
 * that bad keys, vectors and texts throw std::invalid_argument.
 */
#include "net/protocol/aes_cipher.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::ThrowsMessage;

namespace {

constexpr char kKey[] = "000102030405060708090a0b0c0d0e0f";
constexpr char kIV[] = "F0E0D0C0B0A090807060504030201000";

auto FailsWith(const char* message)
{
    return ThrowsMessage<std::invalid_argument>(testing::HasSubstr(message));
}

TEST(AESCipher, PadsToWholeBlocksAndComesBack)
{
    const AESCipher cipher(kKey, kIV);
    // Padding is added even to a full block: 16 characters become 32 bytes, and Base64 turns those
    // into 44 characters. The last text is 6 bytes of UTF-8, so it fills one block.
    const std::pair<std::string, size_t> cases[] = {
        {"", 24}, {std::string(15, 'a'), 24}, {std::string(16, 'a'), 44}, {std::string(32, 'a'), 64}, {"총 é", 24}};
    for (const auto& [text, length] : cases) {
        EXPECT_EQ(cipher.Encrypt(text).size(), length) << text;
        EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(text)), text);
    }
}

TEST(AESCipher, ReadsAndWritesHexadecimal)
{
    EXPECT_THAT(AESCipher::hex2Byte("0a1B"), ElementsAre(10, 27));
    EXPECT_THAT(AESCipher::hex2Byte("0a1"), ElementsAre(10));
    EXPECT_EQ(AESCipher::byte2Hex(std::vector<uint8_t>{10, 27}), "0A1B");
}

TEST(AESCipher, RefusesBadKeysAndTexts)
{
    EXPECT_THAT([] { AESCipher("", kIV); }, FailsWith("The key is not null."));
    EXPECT_THAT([] { AESCipher(kKey, ""); }, FailsWith("The initial vector"));
    EXPECT_THAT([] { AESCipher("0g", kIV); }, FailsWith("not a valid hex number"));
    EXPECT_THAT([] { AESCipher("00", kIV); }, FailsWith("32 hexadecimal digits"));
    // "AAAA" decodes to 3 bytes, less than a block. The last text decodes to exactly 16, so it can
    // only be refused for what it decrypts to.
    for (const char* text : {"=", "====", "not base64!", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA=="})
        EXPECT_THAT([=] { AESCipher(kKey, kIV).Decrypt(text); }, FailsWith("(Decrypt)")) << text;
}

} // namespace
