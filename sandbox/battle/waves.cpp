/*
 * Builds the computer's side of a battle from the data tables, one wave at a time. `WavesOf` lists
 * a map's waves, and `MakeWave` takes the one at `arena.wave`, which it does not advance, and
 * calls `AddMinion` for each of its spawns. That adds a member, its units and its target to the
 * arena and returns the description that goes into the `WaveInfo`. `arena.waveSpawns` and
 * `arena.waveTargets` describe the current wave only, while members and units of earlier waves are
 * left in place.
 */
#include "sandbox/battle/waves.h"

#include "sandbox/battle/arena.h"

#include <algorithm>

namespace sandbox::battle {

using namespace ZantoPacket;

namespace {

// The stride between the unit ids of two players. It must exceed the highest offset in use, 6 for
// a fourth passenger, or units of neighbouring players would share ids.
constexpr int32_t kUnitsPerPlayer = 10;
constexpr int32_t kMaxPassengers = 4;
/// A wave spawns from all eight of its slots, as the client prepares the assets of all eight.
constexpr const char* kSlots[] = {"M1", "M2", "M3", "M4", "F1", "F2", "F3", "F4"};

/// A crew member of the computer's: the unit it is and the row of its character.
using CrewMember = std::pair<int32_t, const Row*>;

/// The rows of a minion's crew: the driver's and each passenger's.
std::vector<CrewMember> CrewOf(const Tables& tables, const Row& player, const UnitIDInfo& units)
{
    std::vector<CrewMember> crew;
    const auto add = [&](int32_t id, uint32_t row) {
        // A seat with row 0, or with a row that the table lacks, stays empty and is left out of
        // the crew.
        if (const Row* character = row == 0 ? nullptr : tables["character_npc_client"].Find({{"ID", row}}))
            crew.emplace_back(id, character);
    };
    add(units.driver_id, player.Number("Driver"));
    for (int passenger = 1; passenger <= kMaxPassengers; ++passenger)
        add(units.shooter_id + passenger - 1, player.Number("Passenger" + std::to_string(passenger)));
    return crew;
}

/// The skills of the crew's guns and their own, and those of the car.
UnitSkills SkillsOf(const Tables& tables, const std::vector<CrewMember>& crew, const Row* car, int32_t carUnit)
{
    UnitSkills skills;
    for (const auto& [id, character] : crew) {
        // Assigned before the gun's skill is appended, as the assignment replaces the whole list.
        skills[id] = RowSkills(*character);
        const Row* gun = tables["gun_npc_client"].Find({{"ID", character->Number("GunID1")}});
        if (gun && gun->Has("SkillID_TSkill_ID") && gun->Number("SkillID_TSkill_ID") != 0)
            skills[id].push_back(gun->Number("SkillID_TSkill_ID"));
    }
    if (car)
        skills[carUnit] = RowSkills(*car);
    return skills;
}

/// A crew member's unit, its health and its guns.
Unit CrewUnit(const Tables& tables, const Row& character, int32_t player, bool driver, const Loadout& loadout)
{
    Unit unit{.player = player, .body = driver ? DefenseTypeEnum::DefDriver : DefenseTypeEnum::DefShooterBody};
    unit.maxHp = unit.hp = character.Real("HP");
    unit.armor = character.Real("Armor");
    if (!driver) {
        unit.regen = character.Real("HPRegen");
        // The ratio is held between 0 and 1, so regeneration never aims above full health: 200 HP
        // at 0.3 gives a cap of 60, and a ratio of 1.5 gives 200.
        unit.regenCap = unit.maxHp * std::clamp(character.Real("HPRegenMaxRatio"), 0.0f, 1.0f);
        unit.regenDelay = character.Real("HPRegenStartTime");
    }
    unit.gun = int32_t(character.Number("GunID1"));
    // The guns are keyed by their row id, and `unit.gun` names the one in hand, the first.
    unit.guns[unit.gun] = NpcGun(tables, uint32_t(unit.gun), loadout);
    // The crew member's client may swap to a second gun, as a player's does.
    if (const uint32_t second = character.Has("GunID2") ? character.Number("GunID2") : 0; second != 0)
        unit.guns[int32_t(second)] = NpcGun(tables, second, loadout);
    // A driver's gun gets a fresh magazine, endless for its turn, each time the driver rises.
    for (auto& [gun, stats] : unit.guns)
        stats.infiniteMagazine = driver;
    return unit;
}

} // namespace

// Reads each run of digits as a number and takes any other character as a separator: "12, 305;7"
// gives 12, 305 and 7. Signs and points separate too, so "1.5" gives 1 and 5.
std::vector<uint32_t> NumberList(const std::string& text)
{
    std::vector<uint32_t> numbers;
    uint32_t value = 0;
    // Tells a number that is 0 from no number at all, so "0" is listed and repeated separators add
    // nothing.
    bool any = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + uint32_t(c - '0');
            any = true;
        } else if (any) {
            numbers.push_back(value);
            value = 0;
            any = false;
        }
    }
    // A number that ends the text has no separator after it to push it.
    if (any)
        numbers.push_back(value);
    return numbers;
}

std::vector<uint32_t> WavesOf(const Tables& tables, uint32_t map)
{
    const Row* row = tables["map"].Find({{"ID", map}});
    return row ? NumberList(row->Text("Spawn_TBattleWave_ID")) : std::vector<uint32_t>{};
}

std::vector<uint32_t> WaveSpawns(const Tables& tables, const Arena& arena)
{
    std::vector<uint32_t> spawns;
    // Past the last wave there is no row, so every slot reads as 0 and the list comes back empty.
    const Row* row =
        arena.wave < arena.waves.size() ? tables["battle_wave"].Find({{"ID", arena.waves[arena.wave]}}) : nullptr;
    for (const char* slot : kSlots) {
        if (const uint32_t spawn = row ? row->Number(std::string(slot) + "_TSpawn_ID") : 0; spawn != 0)
            spawns.push_back(spawn);
    }
    return spawns;
}

// Counts copies, as a wave may list one spawn in several slots: with a row listed twice, this
// holds until two minions of the current wave have come from it. Minions of earlier waves do not
// count.
bool WaveListsSpawn(const Arena& arena, uint32_t spawnRow)
{
    const auto listed = std::ranges::count(arena.waveSpawns, spawnRow);
    const auto spawned = std::ranges::count_if(arena.members, [&](const Member& member) {
        return member.spawnType == SpawnTypeEnum::Minion && member.spawnRow == spawnRow && member.wave == arena.wave;
    });
    return spawned < listed;
}

SpawnInfo AddMinion(World& world, Arena& arena, uint32_t spawnRow, int32_t team, bool vip)
{
    const Tables& tables = world.tables;
    const Row& spawn = tables["spawn"].Get(spawnRow);
    const uint32_t playerRow = spawn.Number("Player_TPlayer_ID");
    const Row& player = tables["player"].Get(playerRow);
    Member minion{.bot = true,
                  .team = team,
                  .spawnType = SpawnTypeEnum::Minion,
                  .spawnId = playerRow,
                  .spawnRow = spawnRow,
                  .wave = arena.wave};
    minion.player = arena.nextPlayer++;
    // Player 7 gets car 71, driver 72 and passengers 73 to 76.
    const int32_t base = minion.player * kUnitsPerPlayer;
    minion.units = {
        .player_id = minion.player, .team_id = team, .shooter_id = base + 3, .driver_id = base + 2, .car_id = base + 1};

    const std::vector<CrewMember> crew = CrewOf(tables, player, minion.units);
    const Row* car = tables["car_npc_client"].Find({{"ID", player.Number("CarID")}});
    // The loadout needs the skills of crew and car together, and must be ready before the units,
    // whose guns are worked out from it.
    minion.loadout = LoadoutOf(tables, SkillsOf(tables, crew, car, minion.units.car_id));
    for (const auto& [id, character] : crew)
        arena.units[id] = CrewUnit(tables, *character, minion.player, id == minion.units.driver_id, minion.loadout);
    if (car)
        arena.units[minion.units.car_id] = {.player = minion.player,
                                            .body = DefenseTypeEnum::DefCarBody,
                                            .hp = car->Real("HP"),
                                            .maxHp = car->Real("HP"),
                                            .armor = car->Real("Armor")};
    // What must fall for this minion to count as beaten: its car, or for any other condition its
    // first passenger.
    arena.waveTargets.push_back(spawn.Text("DeathCondition") == "CAR" ? minion.units.car_id : minion.units.shooter_id);
    arena.members.push_back(std::move(minion));
    // Read back from the arena, since `minion` has been moved from.
    const Member& added = arena.members.back();
    return {.spawn_table_id = int32_t(spawnRow),
            .is_vip = vip,
            .spawned_context_info = {
                .spawn_type = SpawnTypeEnum::Minion, .spawn_id = playerRow, .unit_id_info = added.units}};
}

WaveInfo MakeWave(World& world, Arena& arena)
{
    // `arena.wave` is a position in the list, but `wave_index` carries the row id found there. A
    // position past the end throws here, before the arena is changed.
    const uint32_t waveId = arena.waves.at(arena.wave);
    WaveInfo wave{.wave_index = int32_t(waveId)};
    // `AddMinion` appends to the targets, so those of the previous wave have to go first.
    arena.waveTargets.clear();
    const Row* map = world.tables["map"].Find({{"ID", arena.map}});
    // 0 means that the map has no special minion; otherwise each spawn of that player row is
    // marked as a VIP.
    const uint32_t special = map && map->Has("Special_TPlayer_ID") ? map->Number("Special_TPlayer_ID") : 0;
    arena.waveSpawns = WaveSpawns(world.tables, arena);
    for (const uint32_t spawn : arena.waveSpawns) {
        const uint32_t player = world.tables["spawn"].Get(spawn).Number("Player_TPlayer_ID");
        wave.spawns.push_back(AddMinion(world, arena, spawn, kEnemyTeam, special != 0 && player == special));
    }
    wave.spawn_count = int32_t(wave.spawns.size());
    return wave;
}

} // namespace sandbox::battle
