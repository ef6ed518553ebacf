#include "engine/base/crc32.h"
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace engine {
namespace {

/// zlib's own sum, a byte at a time at the other end.
uint32_t Reference(std::string_view bytes)
{
    uint32_t crc = 0;
    for (const char byte : bytes)
        crc = static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(&byte), 1));
    return crc;
}

TEST(Crc32, GivesTheStandardCheckValues)
{
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32, AgreesWithTheBytewiseSumAtEveryLengthAndAlignment)
{
    // Short of one block, whole blocks, whole lanes after them and a tail of loose bytes, from every start in a lane.
    RandomStream random{7};
    std::string bytes(1200, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.Range(0, 256));
    for (size_t start = 0; start < 16; ++start)
        for (size_t length = 0; start + length <= 300; ++length)
            ASSERT_EQ(Crc32(std::string_view{bytes}.substr(start, length)), Reference(bytes.substr(start, length)))
                << "from " << start << ", " << length << " bytes";
    EXPECT_EQ(Crc32(bytes), Reference(bytes));
}

TEST(Crc32, GoesOnFromThePiecesBefore)
{
    RandomStream random{11};
    std::string bytes(700, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.Range(0, 256));
    const std::string_view all = bytes;
    for (const size_t split : {0, 1, 63, 64, 65, 200, 636, 699, 700})
        EXPECT_EQ(Crc32(all.substr(split), Crc32(all.substr(0, split))), Reference(bytes)) << split;
}

} // namespace
} // namespace engine
