/*
 * Checks the small value helpers: formatting, enum names, number and date parsing, rotations,
 * random numbers, the ordered map, UTF-8 and files. Many tests are tables of input and expected
 * result, weighted towards limits, ties and malformed input. The file tests work in the real data
 * folder, which follows the environment, so the one that changes the environment puts it back at
 * its end.
 */
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/text.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace engine {
namespace {

// A name without a number follows the one before, so Snow is 0x10 + 1 = 17. Default and Sun share
// the value 0.
ENGINE_ENUM(Weather, Unknown = -1, Sun, Rain = 0x10, Snow, Default = Sun, template_ = 40);

TEST(Format, Styles)
{
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.125 gives 0.12. A value
    // that rounds to zero loses its minus sign. An enum value without a name prints as its number,
    // and a placeholder that has no argument or cannot be read stays as written.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N0}", -123456), "-123,456"},
        {Format("{0:N0}", UINT64_MAX), "18,446,744,073,709,551,615"},
        {Format("{0}", INT64_MIN), "-9223372036854775808"},
        {Format("{0:N0} {1:N0} {2:F2}", 2.5, 3.5, 0.125f), "2 4 0.12"},
        {Format("{0:F1}", -0.04), "0.0"},
        {Format("{0:P0} {1:P2}", 0.5f, 0.125), "50% 12.50%"},
        {Format("{0:D2}:{1:D2}", 7, -3), "07:-03"},
        {Format("{0:0.##} {1:0.0#} {2:#,##0} {3:00}", 10.0, 1.5, 12345, 5), "10 1.5 12,345 05"},
        {Format("{1}{0}{{x}}[{2,3}|{2,-3}]", "a", 0.1f, 7), "0.1a{x}[  7|7  ]"},
        {Format("{0} {1} {2}", Weather::Snow, static_cast<Weather>(99), true), "Snow 99 True"},
        {Format("{3} {oops} {", 1), "{3} {oops} {"},
        {Format("{0:yyyy_MM_dd h:mm tt}", DateTime{2024, 2, 29, 0, 5}), "2024_02_29 12:05 AM"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

// A noun filled in before a particle written in both forms decides the form: its last syllable's final consonant, or
// how its last digit is read; colour marks after it don't count, and an ending that tells nothing keeps both forms.
TEST(Format, KoreanParticleFollowsTheFilledWord)
{
    // Which form the pattern writes first makes no difference: 을(를) and 를(을) both give 을 after 권총.
    // 서울 ends in a consonant but takes 로, while 부산 takes 으로. A particle set apart by a space, or
    // written in one form, is left alone.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{0}을(를) 살까요?", "택시"), "택시를 살까요?"}, // 시: no final
        {Format("{0}을(를) 살까요?", "권총"), "권총을 살까요?"}, // 총: ㅇ
        {Format("{0}를(을) 받았습니다.", "권총"), "권총을 받았습니다."},
        {Format("{0}이(가) 열렸습니다!", "저격총"), "저격총이 열렸습니다!"},
        {Format("{0}이(가) 열렸습니다!", "트럭"), "트럭이 열렸습니다!"}, // 럭: ㄱ
        {Format("{0}이(가) 열렸습니다!", "바이크"), "바이크가 열렸습니다!"},
        {Format("{0}은(는) {1}과(와)", "차", "총"), "차는 총과"},
        {Format("{0}(으)로 {1}으로(로)", "서울", "부산"), "서울로 부산으로"}, // ㄹ takes 로
        {Format("{1}을(를) 써서", 0, "[F2C14E]1,000 골드[-]"), "[F2C14E]1,000 골드[-]를 써서"},
        {Format("{0}을(를)", "[9BD37A]검은돈 1,000[-]"), "[9BD37A]검은돈 1,000[-]을"}, // 천
        {Format("{0:N0}을(를) {1}을(를) {2}(으)로", 2, 3, 7), "2를 3을 7로"},          // 이, 삼, 칠
        {Format("{0}을(를) 살까요?", "M4"), "M4를 살까요?"},
        {Format("{0}을(를) 살까요?", "Taxi"), "Taxi을(를) 살까요?"},
        {Format("{0} 을(를)", "택시"), "택시 을(를)"},
        {Format("{0}을", "택시"), "택시을"},
        {Format("Buy {0} (for {1})?", "Taxi", 100), "Buy Taxi (for 100)?"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Enum, KnowsItsNamesAndValues)
{
    EXPECT_EQ(ParseEnum<Weather>("Snow"), static_cast<Weather>(17));
    EXPECT_EQ(ParseEnum<Weather>("Default"), Weather::Sun);
    EXPECT_EQ(ParseEnum<Weather>("template"), Weather::template_);
    // Case counts when a name is looked up.
    EXPECT_EQ(ParseEnum<Weather>("snow"), std::nullopt);
    // Of two names for one value, the one declared first is given.
    EXPECT_EQ(EnumName(Weather::Default), "Sun");
}

TEST(Numbers, ConversionsAreGuarded)
{
    // A plain cast of these values would be undefined or wrap around. Here NaN becomes 0 and the
    // others stop at the nearest limit of the target type.
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(1e30), INT32_MAX);
    EXPECT_EQ(ToInt<uint64_t>(-1), 0u);
    EXPECT_EQ(ToInt<int64_t>(INFINITY), INT64_MAX);
    // Halves go to the even neighbour: 0 + 2 + 2 = 4, where rounding them up would give 1 + 2 + 3
    // = 6.
    EXPECT_EQ(RoundToInt(0.5) + RoundToInt(1.5) + RoundToInt(2.5), 4);
    // The whole text has to be one whole number within 0 to 255; a leftover character, a second
    // sign or a fraction refuses it.
    for (const char* bad : {"", "1x", "+-1", "256", "1.0"})
        EXPECT_EQ(ParseNumber<uint8_t>(bad), std::nullopt) << bad;
}

TEST(DateTime, ParsesAndCounts)
{
    // Ticks are tenths of a microsecond since the start of year 1: 719,162 days of 86,400 seconds,
    // times ten million.
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    const DateTime leapDay{2024, 2, 29, 13, 4, 5};
    // 31 days of January and 29 of February make 60. The weekday counts from Sunday as 0, so this
    // Thursday is 4.
    EXPECT_EQ(leapDay.DayOfYear(), 60);
    EXPECT_EQ(leapDay.DayOfWeek(), 4);
    EXPECT_EQ(DateTime::Parse("2024-02-29T13:04:05.25Z"), leapDay.AddSeconds(0.25));
    EXPECT_EQ(DateTime::Parse("02/29/2024 1:04:05 PM"), leapDay);
    // Well-shaped dates are refused too when the calendar lacks them: 2023 has no 29 February, and
    // hour 24 does not exist.
    for (const char* bad : {"", "2023-02-29", "0000-00-00 00:00:00", "2024-01-01 24:00", "soon", "99999999999-1-1"})
        EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
    // Adding too much stops at the last or first moment that can be held, instead of overflowing.
    EXPECT_EQ(leapDay.AddDays(1e12).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(leapDay.AddDays(-1e12), DateTime::Min());
}

TEST(Math, TurningRightAboutYLeadsFromForwardToRight)
{
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
    // The angles come back within 0 to 360: 250 stays 250 and does not turn into -110.
    EXPECT_LT(glm::distance(ToEuler(FromEuler({20, 250, 40})), Vec3(20, 250, 40)), 1e-2f);
    // Looking straight up is the awkward case, as the direction runs along the up axis and leaves
    // the roll open.
    EXPECT_LT(glm::distance(LookRotation(kUp) * kForward, kUp), 1e-5f);
}

TEST(Random, RepeatsForASeedAndStaysInRange)
{
    RandomStream stream{0};
    // Pins the first number of seed 0, so a change to the generator, which would alter sequences
    // already tied to a seed, shows up here.
    EXPECT_EQ(stream.Next(), 0xE220A8397B1DCDAF);
    std::set<int> seen;
    // The upper end is left out, so 2 must never turn up, while a hundred draws are plenty to meet
    // the three numbers allowed.
    for (int i = 0; i < 100; ++i)
        seen.insert(stream.Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
}

TEST(OrderedMap, KeepsOrderAcrossRemoval)
{
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map.Remove("c");
    // A removed key that is added again goes to the end, not back to its old place.
    map["c"] = 4;
    // Add does not overwrite: the comparison below still finds 2 under "a".
    EXPECT_FALSE(map.Add("a", 9));
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"a", 2}, {"b", 3}, {"c", 4}}));
    EXPECT_EQ(map.at("b"), 3);
}

TEST(OrderedMap, EmptiedAndFilledAgainFindsOnlyTheNewEntries)
{
    // Numbers past the few that are found by walking, and texts, which are always hashed.
    OrderedMap<int, int> numbers;
    OrderedMap<std::string, int> texts;
    for (int round = 0; round < 3; ++round) {
        // The keys move up by one each round: round 0 uses 0 to 39 and round 1 uses 1 to 40. Key 0
        // is therefore missing in round 1, and finding it would mean that clearing left something
        // behind.
        for (int key = round; key < 40 + round; ++key) {
            EXPECT_TRUE(numbers.Add(key * 3, key));
            EXPECT_TRUE(texts.Add(std::to_string(key), key));
        }
        EXPECT_FALSE(numbers.Add(round * 3, 0));
        EXPECT_EQ(numbers.ValueOr((round + 39) * 3, -1), round + 39);
        EXPECT_EQ(texts.ValueOr(std::to_string(round + 20), -1), round + 20);
        EXPECT_FALSE(numbers.contains((round - 1) * 3)) << "left from the round before";
        EXPECT_FALSE(texts.contains(std::to_string(round - 1)));
        EXPECT_EQ(numbers.begin()->second, round);
        numbers.clear();
        texts.clear();
        EXPECT_TRUE(numbers.empty() && texts.empty());
        EXPECT_FALSE(numbers.contains(round * 3));
    }
}

TEST(OrderedMap, FindsKeysThatShareTheirLowBitsAcrossGrowthAndRemoval)
{
    // Keys that differ only above their low bits all point at one slot unless their hashes are spread.
    constexpr int kKeys = 1'000;
    OrderedMap<int64_t, int> map;
    for (int i = 0; i < kKeys; ++i)
        EXPECT_TRUE(map.Add(int64_t{i} << 20, i));
    // Takes out 0, 3, 6 and so on up to 999, which is 334 keys, and leaves gaps between the
    // survivors.
    for (int i = 0; i < kKeys; i += 3)
        EXPECT_TRUE(map.Remove(int64_t{i} << 20));
    EXPECT_FALSE(map.Remove(int64_t{3} << 20));

    int expected = 1;
    for (const auto& [key, value] : map) {
        EXPECT_EQ(std::pair(key, value), std::pair(int64_t{expected} << 20, expected));
        // Steps over the multiples of three, which were removed: 1, 2, then 4, 5, then 7.
        expected += expected % 3 == 2 ? 2 : 1;
    }
    for (int i = 0; i < kKeys; ++i)
        EXPECT_EQ(map.ValueOr(int64_t{i} << 20, -1), i % 3 == 0 ? -1 : i) << i;
    // 1,000 - 1,002 / 3 = 1,000 - 334 = 666 keys are left.
    EXPECT_EQ(map.size(), size_t{kKeys - (kKeys + 2) / 3});
    // The keys are multiples of 2 to the power of 20, so 1 was never among them.
    EXPECT_THROW(map.at(1), std::out_of_range);
}

TEST(Text, Utf8SurvivesBadBytes)
{
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("a한😀")), "a한😀");
    // The first two bytes begin a character of three, which the x cuts short. They become one
    // replacement mark, the x is kept, and the stray last byte becomes a mark of its own.
    EXPECT_EQ(DecodeUtf8("\xED\x95x\x80"), U"\uFFFDx\uFFFD");
}

TEST(Files, AFailedWriteLeavesNothingBehind)
{
    const Path folder = Folders::Data();
    // Makes "taken" a folder with something in it, so the write of a file by that name has to
    // fail.
    Files::Write(folder / "taken" / "inner", "old");
    EXPECT_THROW(Files::Write(folder / "taken", "new"), std::system_error);
    EXPECT_EQ(Files::Read(folder / "taken" / "inner"), "old");
    // Counts one entry, "taken", so no half-written file stays beside it. The folder must hold
    // nothing else when the test starts.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder}, {}), 1);

    // A backslash parts names just as a slash does, and a path that climbs out partway is refused.
    // Two dots at the start of a longer name, as in "..b", do not climb.
    for (const char* outside : {"", "/etc/x", "..", "a/../../x", "a\\..\\x"})
        EXPECT_FALSE(Files::IsContainedName(outside)) << outside;
    EXPECT_TRUE(Files::IsContainedName("a/..b"));
}

TEST(Files, TheDataFolderFollowsTheEnvironment)
{
    // Copied into a string, since setenv may replace the memory that getenv points to. The
    // variable must be set when the test runs, as a string cannot be made from null.
    const std::string given = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    setenv("XDG_DATA_HOME", "/first", 1);
    EXPECT_EQ(Folders::Data(), Path{"/first/zanto/data"});
    setenv("XDG_DATA_HOME", "/second", 1);
    EXPECT_EQ(Folders::Data(), Path{"/second/zanto/data"});
    // One that is not absolute counts for nothing.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Folders::Data(), Path{home ? home : "."} / ".local/share/zanto/data");
    // Puts the folder back for the tests that run after this one.
    setenv("XDG_DATA_HOME", given.c_str(), 1);
    EXPECT_EQ(Folders::Data(), Path{given} / "zanto/data");
}

// A write replaces the file by a new one, so the file's number tells whether it was written again.
TEST(Files, AWriteOfWhatIsHeldAlreadyLeavesTheFileAsItIs)
{
    const Path file = Folders::Data() / "seen";
    const auto number = [&] {
        struct stat status{};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        // The permission bits go along with the file's number, so a change of either shows.
        return std::pair{status.st_ino, status.st_mode & 0777};
    };
    Files::Write(file, "1234");
    const auto first = number();
    Files::Write(file, "1234");
    EXPECT_EQ(number(), first);

    Files::Write(file, "1235");
    const auto changed = number();
    EXPECT_NE(changed.first, first.first);
    EXPECT_EQ(Files::Read(file), "1235");

    // The same bytes in a file that others may read are written again, as the user's alone.
    std::filesystem::permissions(file, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
    Files::Write(file, "1235");
    EXPECT_NE(number().first, changed.first);
    EXPECT_EQ(number().second, 0600u);

    // Pieces are written one after another, and are the same bytes however they are cut.
    const auto renewed = number();
    // Joined they are "1235", which the file holds already, so it is not replaced. The empty piece
    // adds nothing.
    const std::string_view pieces[] = {"12", "", "35"};
    Files::Write(file, pieces);
    EXPECT_EQ(number(), renewed);
    const std::string_view others[] = {"1", "", "2345"};
    Files::Write(file, others);
    EXPECT_EQ(Files::Read(file), "12345");
}

} // namespace
} // namespace engine
