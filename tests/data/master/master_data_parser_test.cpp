/*
 * Checks how CSV text becomes typed rows and how those rows are packed into an image and read
 * back. The parser cases go from cutting lines into cells, through matching columns to fields by
 * name, to reading numbers and dates, where a bad cell is logged and leaves its field at zero. The
 * RecordArray cases then require that an image gives back the same rows and that a cut or foreign
 * one is refused.
 */
#include "data/master/rows/lobby.h"
#include "data/master/rows/music.h"
#include "data/master/rows/rewards.h"
#include "data/master/rows/scores.h"
#include "data/master/update/master_data_parser.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using namespace MasterData;
using MasterObject::MasterDataParser;
using testing::ElementsAre;
using testing::HasSubstr;

// Takes the value out of ParseCsv's optional result, so a text that yields no table throws here;
// the case that expects none calls ParseCsv itself.
template <class Row>
MasterRows<Row> Parse(std::string_view csv)
{
    return MasterDataParser::ParseCsv(csv, RecordArray::Of<Row>).value().template Share<Row>();
}

TEST(MasterDataParser, CutsLinesIntoCells)
{
    // A comma at the end adds no empty cell, but a carriage return ends its cell and leaves an
    // empty one behind it. Doubled quotes stay doubled, and a pair with nothing inside is kept as
    // two quotes. Text right after a closing quote starts a cell of its own, and a quote that is
    // never closed stays in the text.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"a,,b", {"a", "", "b"}},
        {",b", {"", "b"}},
        {"a,", {"a"}},
        {"a,b\r", {"a", "b", ""}},
        {"\"Big, red\",x", {"Big, red", "x"}},
        {R"("say ""hi""",x)", {R"(say ""hi"")", "x"}},
        {R"("",x)", {R"("")", "x"}},
        {R"("a"b,c)", {"a", "b", "c"}},
        {R"("never closed,c)", {R"("never closed)", "c"}},
        {R"("a""b)", {"a", R"("b)"}},
    };
    for (const auto& [line, cells] : cases)
        EXPECT_EQ(MasterDataParser::_SplitCsvLine(line), cells) << line;
}

TEST(MasterDataParser, FindsCellsWhereverTheyFallInTheText)
{
    // Separators are looked for many bytes at a time, so cells of every length are put across those steps, in one
    // long line and in the lines of a table, one of which ends the text on a carriage return and one without.
    std::vector<std::string> cells;
    std::string line;
    for (size_t length = 0; length < 140; length += 3) {
        cells.push_back(std::string(length, static_cast<char>('a' + length % 26)));
        // The first cell is empty, so the line is still empty when the second one comes; the test
        // of the length is what gives that one its comma. The line starts ",ddd,gggggg".
        line += (line.empty() && length == 0 ? "" : ",") + cells.back();
    }
    EXPECT_EQ(MasterDataParser::_SplitCsvLine(line), cells);

    // A quoted cell's commas, wherever they fall, are its own; the cells after it are cut where they were.
    std::vector<std::string> quotedCells;
    std::string quotedLine;
    // The first pair reads ",q",x with its quotes: the comma inside belongs to the cell, and the
    // unquoted x after it shows that cutting resumes at the right place.
    for (size_t length = 1; length < 140; length += 5) {
        const std::string quoted = std::string(length, ',') + "q";
        quotedCells.insert(quotedCells.end(), {quoted, "x"});
        quotedLine += (quotedLine.empty() ? "\"" : ",\"") + quoted + "\",x";
    }
    EXPECT_EQ(MasterDataParser::_SplitCsvLine(quotedLine), quotedCells);

    // Only the last line of the table takes the ending under test; its carriage return must not
    // become part of the last name.
    for (const std::string ending : {"\r\n", "\n", ""}) {
        std::string table = "ID,Name\n";
        for (size_t i = 0; i < cells.size(); ++i)
            table += std::to_string(i) + "," + cells[i] + (i + 1 < cells.size() ? "\n" : ending);
        const auto rows = Parse<MasterBGMlData>(table);
        ASSERT_EQ(rows.size(), cells.size()) << ending.size();
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(std::tie(rows[i]->ID, rows[i]->Name), std::tuple(static_cast<uint32_t>(i), cells[i])) << i;
    }
}

TEST(MasterDataParser, MatchesColumnsByName)
{
    LogCapture log;
    // The byte order mark must not stick to the first heading. The unknown column and the cell
    // past the last heading are ignored, spaces and a plus sign around the 7 are accepted, and the
    // blank line makes no row. "Shop" has no ID cell, which leaves 0 without an error.
    const auto rows = Parse<MasterBGMlData>("\xEF\xBB\xBFName,Unknown,ID\r\nLobby,x, +7 ,beyond\r\n\nShop\n");

    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::tie(rows[0]->ID, rows[0]->Name), std::tuple(7u, "Lobby"));
    EXPECT_EQ(std::tie(rows[1]->ID, rows[1]->Name), std::tuple(0u, "Shop"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre());

    // The blank heading is dropped and the later ones move up, so Name reads the second cell, "2",
    // and not "Gun".
    EXPECT_EQ(Parse<MasterBGMlData>("ID,,Name\n1,2,Gun\n")[0]->Name, "2");
    EXPECT_EQ(Parse<MasterLoginRewardSchedule>("EndDate\n2026-03-04 05:06:07\n")[0]->EndDate,
              DateTime(2026, 3, 4, 5, 6, 7));
}

TEST(MasterDataParser, LogsABadCellAndGoesOn)
{
    // The last value is one more than 32 unsigned bits can hold. The empty cell is an error here
    // because a cell follows it, unlike an ID missing at the end of a line.
    for (const std::string cell : {"abc", "", "-1", "1.5", "4294967296"}) {
        LogCapture log;
        // The bad cell is reported as row 2: the header and the blank line are not counted, and
        // "1,a" is row 1.
        const auto rows = Parse<MasterBGMlData>("ID,Name\n\n1,a\n" + cell + ",Gun\n");

        EXPECT_EQ(std::tie(rows.at(1)->ID, rows.at(1)->Name), std::tuple(0u, "Gun"));
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(HasSubstr("MasterBGMlData column:ID row:2 데이터가 잘못 입력되었습니다. : " + cell)));
    }
}

TEST(MasterDataParser, ReadsRealsToTheNearestFloat)
{
    // The values are compared exactly with the compiler's own floats, so a result that is off by
    // the last bit fails.
    const std::pair<std::string, float> cases[] = {
        {"0.1", 0.1f},          {"1234.56", 1234.56f},   {".5", 0.5f},   {"7.", 7},
        {"9999999", 9999999.f}, {"-0.07", -0.07f},       {"1e3", 1000},  {"0.123456789", 0.123456789f},
        {"-.5", -0.5f},         {"-12345.6", -12345.6f}, {"+2.5", 2.5f}, {" -3 ", -3}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Parse<MasterAttDefScore>("Value\n" + text + "\n")[0]->Value, value) << text;
    // Minus zero equals zero in a comparison, so its sign has to be looked at separately.
    EXPECT_TRUE(std::signbit(Parse<MasterAttDefScore>("Value\n-0\n")[0]->Value));
}

TEST(MasterDataParser, ReadsSignedWholeNumbersWithTheirSign)
{
    // Both ends of the 32-bit range are included; the list of bad cells below has the number just
    // past the lower end.
    const std::pair<std::string, int32_t> cases[] = {
        {"0", 0},
        {"-1", -1},
        {"-0", 0},
        {"999999", 999999},
        {"-999999", -999999},
        {"+12", 12},
        {" -7", -7},
        {"-2147483648", -2147483648},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases) {
        LogCapture log;
        EXPECT_EQ(Parse<MasterLocalPushMessage>("DelaySec\n" + text + "\n")[0]->DelaySec, value) << text;
        EXPECT_THAT(log.TakeErrors(), ElementsAre()) << text;
    }
    for (const std::string cell : {"-", "--1", "1-", "1.5", "-2147483649", "-x"}) {
        LogCapture log;
        EXPECT_EQ(Parse<MasterLocalPushMessage>("DelaySec\n" + cell + "\n")[0]->DelaySec, 0) << cell;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("column:DelaySec row:1"))) << cell;
    }
}

TEST(MasterDataParser, TellsAnEmptyTableFromNoTable)
{
    LogCapture log;
    // A header closed by a line break is a table without rows. The same header without the break
    // is no table and is logged, and a text of blank lines has no header at all and throws.
    EXPECT_TRUE(Parse<MasterBGMlData>("ID,Name\n").empty());
    EXPECT_FALSE(MasterDataParser::ParseCsv("ID,Name", RecordArray::Of<MasterBGMlData>));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Invalid Master Data : MasterData::MasterBGMlData")));
    EXPECT_THROW(Parse<MasterBGMlData>("\n\n"), engine::DataError);
}

TEST(RecordArray, RefusesAnImageThatIsCutOrOfOtherColumns)
{
    const auto type = RecordArray::Of<MasterBGMlData>;
    const std::string image = MasterDataParser::ParseCsv("ID,Name\n1,a\n2,a\n", type)->Pack();

    EXPECT_EQ(RecordArray::Unpack(image, type).Share<MasterBGMlData>().at(1)->Name, "a");
    EXPECT_THROW(RecordArray::Unpack(image, RecordArray::Of<MasterAgit>), engine::DataError);
    // Goes through each shorter length, the empty image included, so that no cut can pass for a
    // table with fewer rows.
    for (size_t size = 0; size < image.size(); ++size)
        EXPECT_THROW(RecordArray::Unpack(image.substr(0, size), type), engine::DataError) << size;
}

TEST(RecordArray, KeepsEveryCellThatDiffersFromTheOneAbove)
{
    // An image keeps only the cells that differ from the row above, so each text of every length follows one that
    // differs from it in one byte, at its start, middle or end, or not at all; dates differ in their low or high bytes.
    std::vector<std::string> names;
    for (size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'a');
        names.insert(names.end(), {plain, plain});
        // Length 4 gives aaaa, aaaa, baaa, aaaa, aaba, aaaa, aaab, aaaa: a repeat, then a change
        // and its undoing at each of the three places.
        for (const size_t at : {size_t{0}, length / 2, length - 1}) {
            // For the empty text length - 1 wraps round to the largest size_t, and this test keeps
            // it from being used as an index.
            if (at < length) {
                names.push_back(plain);
                names.back()[at] = 'b';
                names.push_back(plain);
            }
        }
    }
    // From row to row the date moves by one second, then by five years, then not at all, and then
    // back to the first.
    const std::string dates[] = {"2026-03-04 05:06:07", "2026-03-04 05:06:08", "2031-03-04 05:06:08",
                                 "2031-03-04 05:06:08"};
    std::string table = "ID,EndDate,Name\n";
    // IDs repeat after three rows and dates after four, so the columns do not change in step with
    // one another.
    for (size_t i = 0; i < names.size(); ++i)
        table += Format("{0},{1},{2}\n", i % 3, dates[i % std::size(dates)], names[i]);

    const auto type = RecordArray::Of<MasterLoginRewardSchedule>;
    std::string image;
    const RecordArray rows = MasterDataParser::ParseCsv(table, type, &image).value();
    // Made a few rows at a time as they are read, the image is the one made of all of them afterwards.
    EXPECT_EQ(image, rows.Pack());
    const auto cached = RecordArray::Unpack(image, type).Share<MasterLoginRewardSchedule>();
    const auto parsed = rows.Share<MasterLoginRewardSchedule>();
    ASSERT_EQ(cached.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(std::tie(cached[i]->ID, cached[i]->Name), std::tuple(i % 3, names[i])) << i;
        EXPECT_EQ(cached[i]->EndDate, parsed[i]->EndDate) << i;
    }
}

} // namespace
