// Every gun of the sample tables, fired at the computer as a person fires it: the battle server takes each shot that
// the client honestly fires, and the hit points that both sides show are the server's.
#include "battle/guns/gun_base.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/gun_info.h"
#include "engine/base/text.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/person_at_the_controls.h"

namespace {

using BattlePlayers::Me;
using BattlePlayers::Rival;

/// The shooter's two guns.
struct Loadout {
    uint32_t first;
    uint32_t second;
};

void PrintTo(const Loadout& loadout, std::ostream* out)
{
    *out << loadout.first << " and " << loadout.second;
}

/// A gun's rows are numbered by the gun and its level: 10101 is the first level of the gun 101.
constexpr uint32_t kRowsPerGun = 100;
/// Seconds of fighting with each gun in hand.
constexpr float kFightSeconds = 20;

class EveryGunJourney : public Journey, public testing::WithParamInterface<Loadout> {
protected:
    void EnterDuel()
    {
        AsDeveloper();
        EquipShootersGuns(sandbox, GetParam().first, GetParam().second);
        server().battleTime = engine::TimeSpan::FromSeconds(900);
        player.EnterLobby();
        EnterDuelByTheDevelopersButton(player);
        _room = server().LiveRooms().at(0);
        server().notesWhatItHears = true;
        // The server heals both crews whenever they fall below half, so that each gun is fought with for its whole
        // time.
        player.eachFrame = [this] {
            for (const Ref<ZANTO::Player>& side : {Me(), Rival()}) {
                side->RunFunctionAllUnit([&](Unit& unit) {
                    const int32_t id = unit.GetIDs().unit_id;
                    if (unit.health && server().HitPoints(_room, id).value_or(0) < unit.health->maxHP / 2)
                        server().SetHitPoints(_room, id, unit.health->maxHP);
                });
            }
        };
    }

    /// Fights with the gun in hand for a while; says how many rounds the server heard the gunner spend meanwhile.
    size_t FightWith(uint32_t gun)
    {
        player.WaitUntil([&] { return Me()->GetMainShooter()->selectedGun()->gunInfo->ID / kRowsPerGun == gun; },
                         engine::Format("the gun {0} in hand", gun), 5);
        const int32_t mine = Me()->GetMainShooter()->GetIDs().unit_id;
        const size_t before = server().shotsHeard.size();
        Ref<ShooterBase> theirs = Rival()->GetMainShooter();
        PersonAtTheControls{player, gun}.Fight(Fighting::LikeAPerson, [&theirs] { return theirs; }, kFightSeconds);
        size_t spent = 0;
        for (size_t at = before; at < server().shotsHeard.size(); ++at) {
            const sandbox::BattleServer::HeardShot& shot = server().shotsHeard[at];
            if (shot.shooter.unit_id == mine)
                spent += size_t(shot.bullets.spend_count);
        }
        return spent;
    }

    /// What the server dropped, by bound, empty when nothing.
    std::string Refused() const
    {
        const std::optional<sandbox::battle::Refusals> refused = server().RefusedIn(_room);
        if (!refused)
            return "no room";
        const std::pair<const char*, int32_t> kinds[] = {
            {"early", refused->early},         {"empty", refused->empty},   {"targets", refused->targets},
            {"criticals", refused->criticals}, {"skills", refused->skills}, {"skill targets", refused->skillTargets},
            {"effects", refused->effects},     {"spawns", refused->spawns}, {"parts", refused->parts},
            {"swaps", refused->swaps},         {"relays", refused->relays}, {"fallen", refused->fallen},
        };
        std::string said;
        for (const auto& [kind, count] : kinds)
            if (count != 0)
                said += engine::Format("{0} {1}; ", kind, count);
        return said;
    }

    /// Units whose hit points on the client differ from the server's.
    std::string Disagreements()
    {
        std::string said;
        for (const Ref<ZANTO::Player>& side : {Me(), Rival()}) {
            side->RunFunctionAllUnit([&](Unit& unit) {
                const int32_t id = unit.GetIDs().unit_id;
                const std::optional<float> theirs = server().HitPoints(_room, id);
                if (unit.health && theirs && std::abs(*theirs - unit.health->currentHP()) > 0.5f)
                    said += engine::Format("unit {0}: {1} here, {2} on the server; ", id, unit.health->currentHP(),
                                           *theirs);
            });
        }
        return said;
    }

    sandbox::BattleServer& server() const { return sandbox.Find<sandbox::BattleServer>(); }

    std::string _room;
};

} // namespace

TEST_P(EveryGunJourney, EachShotIsTakenByTheServerAndTheHitPointsAgree)
{
    EnterDuel();
    EXPECT_GT(FightWith(GetParam().first), 0u) << "rounds of the first gun";
    player.Tap("GunSwap/Swap");
    EXPECT_GT(FightWith(GetParam().second), 0u) << "rounds of the second gun";
    player.eachFrame = {};
    player.Wait(1);
    EXPECT_EQ(Refused(), "");
    EXPECT_EQ(Disagreements(), "");
}

INSTANTIATE_TEST_SUITE_P(Loadouts, EveryGunJourney,
                         testing::Values(Loadout{101, 102}, Loadout{103, 201}, Loadout{202, 203}, Loadout{301, 302},
                                         Loadout{303, 401}, Loadout{402, 403}));
