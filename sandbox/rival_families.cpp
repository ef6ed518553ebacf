// The families that are already there when a player first looks for one.

#include "engine/base/format.h"
#include "sandbox/families.h"

namespace sandbox {

namespace {

struct RivalFamiliesMade {
    bool made = false;
    ENGINE_RECORD(RivalFamiliesMade, made)
};

constexpr std::array kFirstWords{"Neon", "Midnight", "Iron", "Velvet", "Rust", "Silver", "Crimson", "Static", "Amber"};
constexpr std::array kSecondWords{"Vipers", "Wolves", "Syndicate", "Kings", "Ghosts", "Riders"};

} // namespace

void MakeRivalFamilies(World& world)
{
    if (std::exchange(world.State<RivalFamiliesMade>().made, true))
        return;
    constexpr uint32_t kMarks = 11;
    for (size_t i = 0; i < kFirstWords.size() * kSecondWords.size(); ++i) {
        const std::string name =
            engine::Format("{0} {1}", kFirstWords[i % kFirstWords.size()], kSecondWords[i / kFirstWords.size()]);
        Family family{.id = world.NextId(),
                      .name = name,
                      .description = "Rivals of the city's streets.",
                      .mark = uint32_t(1 + i % kMarks),
                      .joinType = i % 4 == 3 ? Family::kClosed : Family::kPublic,
                      .joinFame = uint32_t(i % 3) * 200,
                      .level = uint32_t(1 + i % 5)};
        const size_t memberCount = 1 + (i * 7) % 12;
        for (size_t m = 0; m < memberCount; ++m) {
            Account& member = world.AddAccount(engine::Format("{0}{1}", name.substr(0, name.find(' ')), i * 12 + m));
            member.level = uint32_t(5 + (i + m) % 20);
            member.fame = uint32_t(100 + (i * 37 + m * 53) % 900);
            family.members.push_back(
                {.id = member.idx, .grade = m == 0 ? FamilyMember::kLeader : FamilyMember::kMember});
        }
        world.State<Families>().all.push_back(std::move(family));
    }
}

} // namespace sandbox
