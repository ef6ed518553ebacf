// The families that are already there when a player first looks for one.

#include "engine/base/format.h"
#include "sandbox/families.h"
#include "sandbox/rewards.h"

#include <optional>
#include <span>

namespace sandbox {

namespace {

// Kept in the world's state so that the families are made only once.
struct RivalFamiliesMade {
    bool made = false;
    ENGINE_RECORD(RivalFamiliesMade, made)
};

struct Word {
    std::string_view english, korean;
};

// Nine first and six second words make 54 families. Names are stored in English and translated by
// looking the words up here, so a word that is changed or removed leaves existing families with it
// untranslated.
constexpr auto kFirstWords = std::to_array<Word>({{"Neon", "네온"},
                                                  {"Midnight", "미드나잇"},
                                                  {"Iron", "아이언"},
                                                  {"Velvet", "벨벳"},
                                                  {"Rust", "러스트"},
                                                  {"Silver", "실버"},
                                                  {"Crimson", "크림슨"},
                                                  {"Static", "스태틱"},
                                                  {"Amber", "앰버"}});
constexpr auto kSecondWords = std::to_array<Word>({{"Vipers", "바이퍼즈"},
                                                   {"Wolves", "울브즈"},
                                                   {"Syndicate", "신디케이트"},
                                                   {"Kings", "킹즈"},
                                                   {"Ghosts", "고스트"},
                                                   {"Riders", "라이더즈"}});
// Doubles as a mark: `KoreanName` translates a family only if its description is exactly this
// English text.
constexpr Word kDescription{"Rivals of the city's streets.", "이 도시의 거리를 두고 다투는 라이벌."};

bool IsKorean(std::string_view language)
{
    return language == "ko";
}

std::optional<std::string_view> KoreanOf(std::span<const Word> words, std::string_view english)
{
    // Takes the whole word, case included; an unknown word gives no value.
    const auto word = std::ranges::find(words, english, &Word::english);
    return word == words.end() ? std::nullopt : std::optional{word->korean};
}

/// The Korean name of one of the city's own families, none for a player's. No player leads the city's families, so
/// their names and descriptions stay as they were made.
std::optional<std::string> KoreanName(const Family& family)
{
    const size_t blank = family.name.find(' ');
    // The blank must be known to exist before the name is split at it. Both halves must then be in
    // the lists, so a player's family that merely copies the description keeps its own name.
    if (family.description != kDescription.english || blank == std::string::npos)
        return std::nullopt;
    const auto first = KoreanOf(kFirstWords, std::string_view{family.name}.substr(0, blank));
    const auto second = KoreanOf(kSecondWords, std::string_view{family.name}.substr(blank + 1));
    if (!first || !second)
        return std::nullopt;
    return engine::Format("{0} {1}", *first, *second);
}

/// The league whose fame range holds the fame, where a player who had climbed to it would stand.
uint32_t LeagueOfFame(const World& world, uint32_t fame)
{
    // The last row that fits wins, which relies on rows in rising order of fame. With starts at 0,
    // 200 and 500, a fame of 450 gives the second league. League 1 stands if no row fits.
    uint32_t league = 1;
    for (const Row& row : world.tables["league"].Rows()) {
        if (row.Number("StartFame") <= fame)
            league = row.Number("ID");
    }
    return league;
}

} // namespace

std::string FamilyName(const Family& family, std::string_view language)
{
    const auto korean = IsKorean(language) ? KoreanName(family) : std::nullopt;
    return korean ? *korean : family.name;
}

std::string FamilyDescription(const Family& family, std::string_view language)
{
    // Asks for the Korean name only to learn whether the family is one of the city's own.
    return IsKorean(language) && KoreanName(family) ? std::string{kDescription.korean} : family.description;
}

void MakeRivalFamilies(World& world)
{
    // Sets the flag and reads its old value in one step, so a second call returns at once.
    if (std::exchange(world.State<RivalFamiliesMade>().made, true))
        return;
    constexpr uint32_t kMarks = 11;
    // The remainder picks the first word and the quotient the second, so each pair occurs once: 10
    // gives words 1 and 1, "Midnight Wolves".
    for (size_t i = 0; i < kFirstWords.size() * kSecondWords.size(); ++i) {
        const std::string name = engine::Format("{0} {1}", kFirstWords[i % kFirstWords.size()].english,
                                                kSecondWords[i / kFirstWords.size()].english);
        // The values follow from `i` alone, without random draws, so they vary but come out the
        // same in every new world. For `i` = 11 the mark is 1, the family is closed, the fame to
        // join is 400 and the level is 2.
        Family family{.id = world.NextId(),
                      .name = name,
                      .description = std::string{kDescription.english},
                      .mark = uint32_t(1 + i % kMarks),
                      .joinType = i % 4 == 3 ? Family::kClosed : Family::kPublic,
                      .joinFame = uint32_t(i % 3) * 200,
                      .level = uint32_t(1 + i % 5)};
        // Gives 1 to 12 members, so there is always a leader. For `i` = 10 it is 1 + 70 % 12 = 11.
        const size_t memberCount = 1 + (i * 7) % 12;
        for (size_t m = 0; m < memberCount; ++m) {
            // As `m` stays below 12, `i * 12 + m` never repeats. More than 12 members per family
            // would break that.
            Account& member = world.AddAccount(engine::Format("{0}{1}", name.substr(0, name.find(' ')), i * 12 + m));
            GiveLoadout(world, member);
            member.level = uint32_t(5 + (i + m) % 20);
            // Fame runs from 100 to 999. It has to be set before the league, which is worked out
            // from it.
            member.fame = member.highestFame = uint32_t(100 + (i * 37 + m * 53) % 900);
            member.league = member.highestLeague = LeagueOfFame(world, member.fame);
            family.members.push_back(
                {.id = member.idx, .grade = m == 0 ? FamilyMember::kLeader : FamilyMember::kMember});
        }
        // Comes last because the family is moved away. Members are held by account id, not by
        // pointer.
        world.State<Families>().all.push_back(std::move(family));
    }
}

} // namespace sandbox
