/*
 * Checks that records described by their field lists survive a trip through JSON text and through
 * binary. One filled value, kVan, serves most tests: it is written, read back and compared by the
 * records' own equality. The rest feed in what does not match the record, such as unknown fields,
 * missing fields, wrong types and damaged bytes, and tell apart what is tolerated from what throws
 * DataError.
 */
#include "engine/base/binary.h"
#include "engine/base/json.h"
#include "engine/base/ordered_map.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace engine {
namespace {

ENGINE_ENUM(Fuel, Petrol = 1, Diesel);

struct Wheel {
    uint8_t size = 15;
    float wear = 0;

    bool operator==(const Wheel&) const = default;
    ENGINE_RECORD(Wheel, size, wear)
};

struct Vehicle {
    uint64_t serial = 0;
    // The underscore at the end is left out of the written name: the JSON key is "template".
    std::string template_;

    bool operator==(const Vehicle&) const = default;
    ENGINE_RECORD(Vehicle, serial, template_)
};

struct Van : Vehicle {
    Fuel fuel = Fuel::Petrol;
    std::vector<Wheel> wheels;
    std::optional<DateTime> sold;
    OrderedMap<int, bool> doors;

    bool operator==(const Van&) const = default;
    // The base's fields come before these, as the expected JSON shows.
    ENGINE_DERIVED_RECORD(Van, Vehicle, fuel, wheels, sold, doors)
};

// Picked for edge cases: a serial too large for a double to hold exactly, a quote that needs
// escaping, and door 2 before door -1, which sorting would swap.
const Van kVan{{UINT64_MAX, "a\"b"}, Fuel::Diesel, {{16, 0.1f}}, DateTime{2020, 1, 2}, {{2, true}, {-1, false}}};

TEST(Json, WritesFieldsInOrderAndReadsThemBack)
{
    const std::string text = R"({"serial":18446744073709551615,"template":"a\"b","fuel":2,)"
                             R"("wheels":[{"size":16,"wear":0.1}],"sold":"2020-01-02 00:00:00",)"
                             R"("doors":{"2":true,"-1":false}})";
    EXPECT_EQ(ToJsonText(kVan), text);
    EXPECT_EQ(FromJsonText<Van>(text), kVan);
}

TEST(Json, IsLenientButNamesWhatDoesNotFit)
{
    // The unknown "x" is skipped along with the serial inside it, texts and numbers convert into
    // each other, an empty wheel keeps its defaults of 15 and 0, and null leaves the optional
    // empty.
    const Van van =
        FromJsonText<Van>(R"({"x":{"serial":9},"serial":"7","template":12,"fuel":"Diesel","wheels":[{}],"sold":null})");
    EXPECT_EQ(van, (Van{{7, "12"}, Fuel::Diesel, {{15, 0}}}));

    // None of these fits a uint8_t, and the message leads to the field from the outside in.
    for (const char* size : {"256", "-1", "1e300", "[]", "\"big\""}) {
        EXPECT_THAT([&] { FromJsonText<Van>(std::string{R"({"wheels":[{"size":)"} + size + "}]}"); },
                    testing::ThrowsMessage<DataError>(testing::StartsWith("wheels: size: ")));
    }
}

TEST(Binary, RoundTripsAndToleratesAddedOrRemovedFields)
{
    EXPECT_EQ(FromBinary<Van>(ToBinary(kVan)), kVan);
    // Reading a Van's bytes as its base skips the fields that Vehicle lacks; the next line goes
    // the other way, and the absent fields keep their defaults.
    EXPECT_EQ(FromBinary<Vehicle>(ToBinary(kVan)), static_cast<const Vehicle&>(kVan));
    EXPECT_EQ(FromBinary<Van>(ToBinary(Vehicle{5})), Van{{5}});
    EXPECT_THROW(FromBinary<std::vector<int>>(ToBinary(kVan)), DataError);

    // Written into kept room or after a header, the bytes are the same.
    std::string kept = "held before";
    // What the string held is replaced, not added to.
    ToBinary(kVan, kept);
    EXPECT_EQ(kept, ToBinary(kVan));
    EXPECT_EQ(WriteBinaryAfter("header", TypeOf<Van>(), &kVan), "header" + ToBinary(kVan));
}

TEST(Binary, WritesALargeValueInPiecesThatSeeItsLongTexts)
{
    // Long texts in a record within a map, on either side of short ones: the entries' lengths count them all.
    const std::string longText(70'000, 'x');
    OrderedMap<std::string, Van> vans;
    vans.Add("first", Van{{1, longText}});
    vans.Add("short", kVan);
    vans.Add("last", Van{{2, longText + "y"}});
    const auto& type = TypeOf<OrderedMap<std::string, Van>>();

    const BinaryPieces written = WriteBinaryPiecesAfter("header", type, &vans);
    std::string joined;
    for (const std::string_view piece : written.Pieces())
        joined += piece;
    EXPECT_EQ(joined, WriteBinaryAfter("header", type, &vans));
    // Compares addresses, not contents: a long text is handed out as a view into the map itself,
    // so the map must outlive the pieces and stay unchanged.
    EXPECT_TRUE(std::ranges::any_of(
        written.Pieces(), [&](std::string_view piece) { return piece.data() == vans.Find("last")->template_.data(); }));
}

TEST(Binary, RefusesEveryTruncationAndEveryFlippedByte)
{
    const std::string bytes = ToBinary(kVan);
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string flipped = bytes;
        // Flipping one bit changes the byte whatever it was, so no round tests the intact bytes.
        flipped[at] ^= 0x40;
        EXPECT_THROW(FromBinary<Van>(flipped), DataError) << at;
        EXPECT_THROW(FromBinary<Van>(bytes.substr(0, at)), DataError) << at;
    }
}

} // namespace
} // namespace engine
