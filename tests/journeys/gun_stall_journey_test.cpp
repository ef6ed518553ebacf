// A player who does everything at once with the gun: fires, holds the trigger, reloads, swaps, takes cover and rises,
// reverses halfway, casts skills and is hit by status effects that change the gun's stats, in a random order. The gun
// must never stall: Fire is offered whenever the gunner stands with rounds in a gun that is neither reloading nor
// changing, an empty gun reloads, and a reload or a change ends.
#include "battle/flow/game_manager.h"
#include "battle/guns/command/state_commander_base.h"
#include "battle/guns/gun_base.h"
#include "battle/guns/gun_state.h"
#include "battle/guns/magazine.h"
#include "battle/hud/in_game_ui.h"
#include "battle/hud/panels/battle_fire_ui_controller.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/shooters/shooter_state_commander.h"
#include "data/battle/gun_info.h"
#include "data/master/defs/defs_gun.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"

namespace {

using BattlePlayers::Me;
using BattlePlayers::Rival;

/// The guns of the gunner, and the seed of its player's whims.
struct Loadout {
    uint32_t first;
    uint32_t second;
    uint32_t seed;
};

/// Effects that the server may lay on a gunner or its gun: slower recoil, faster fire, quicker hands and feet.
constexpr uint32_t kStatusEffects[] = {5031, 5011, 1011, 2031, 1021};
constexpr int kActions = 160;
/// Longer than any stand, swap or zoom of these guns takes: Fire greyed out for longer has stalled.
constexpr float kGreyedAtMost = 1.5f;
/// An empty gun starts its reload at once; this allows for a shot still leaving and a swap.
constexpr float kEmptyAtMost = 2.5f;
constexpr float kChangingAtMost = 4;
/// How much longer than its time a reload may take before it has stalled.
constexpr float kReloadSlack = 1.6f;
constexpr float kReloadGrace = .5f;

const char* StateName(const STATE_BASE* state)
{
    static const std::pair<const GUN_STATE_NEW*, const char*> kNames[] = {
        {&GUN_STATE_NEW::IDLE, "idle"},
        {&GUN_STATE_NEW::TRIGGER, "trigger"},
        {&GUN_STATE_NEW::RELOAD, "reload"},
        {&GUN_STATE_NEW::RELOADBERAK, "round-by-round reload"},
        {&GUN_STATE_NEW::PACK, "pack"},
        {&GUN_STATE_NEW::UNPACK, "unpack"},
        {&GUN_STATE_NEW::DIE, "die"},
        {&GUN_STATE_NEW::ZOOMIN, "zoom in"},
        {&GUN_STATE_NEW::ZOOMOUT, "zoom out"},
        {&GUN_STATE_NEW::FIRE, "fire"},
        {&GUN_STATE_NEW::CHARGING_START, "charging"},
        {&GUN_STATE_NEW::CHARGING_END, "charging end"},
        {&GUN_STATE_NEW::CHECK_CAN_FIRE, "check"},
    };
    for (const auto& [known, name] : kNames)
        if (known == state)
            return name;
    return "none";
}

/// Watches the gunner's gun frame by frame and names the first stall it sees.
class GunWatch {
public:
    explicit GunWatch(Ref<ShooterBase> gunner) : _gunner(std::move(gunner)) {}

    void Frame(float dt)
    {
        const Ref<GunBase> gun = _gunner->selectedGun();
        const Ref<InGameUI> hud = GameManager::Instance()->inGameUI();
        if (!gun || !gun->magazine || !gun->commander || !hud || !hud->fireUI || !stall.empty())
            return;
        const STATE_BASE* state = gun->commander->GetState();
        const bool reloading = state == &GUN_STATE_NEW::RELOAD || state == &GUN_STATE_NEW::RELOADBERAK;
        const bool changing = state == &GUN_STATE_NEW::PACK || state == &GUN_STATE_NEW::UNPACK;
        const bool standing = _gunner->shooterCommander &&
                              _gunner->shooterCommander->GetState() == &SHOOTER_STATE::STAND && !_gunner->health->dead;
        const int32_t rounds = gun->magazine->GetCurMagazineSize();
        const bool offered = hud->fireUI->fireButton->isEnabled();

        _greyed = standing && rounds > 0 && !reloading && !changing && !offered ? _greyed + dt : 0;
        _empty = rounds == 0 && !reloading && !changing ? _empty + dt : 0;
        _changing = changing ? _changing + dt : 0;
        if (reloading && _reloading == 0)
            _reloadAtMost = ReloadAtMost(*gun, rounds);
        _reloading = reloading ? _reloading + dt : 0;

        const std::string where = engine::Format("{0} at {1}/{2} in its {3} state, the gunner {4}", gun->gunInfo->ID,
                                                 rounds, gun->magazine->GetMaxMagazineSize(), StateName(state),
                                                 standing ? "standing" : "not standing");
        if (_greyed > kGreyedAtMost)
            stall = "Fire greyed out for the gun " + where;
        else if (_empty > kEmptyAtMost)
            stall = "an empty gun that does not reload: " + where;
        else if (_changing > kChangingAtMost)
            stall = "a gun change that does not end: " + where;
        else if (_reloading > _reloadAtMost)
            stall = "a reload that does not end: " + where;
    }

    std::string stall;

private:
    /// A reload takes its gun's time, the gunner's ratio included, or round by round a share of it per round; it
    /// ends well within half as long again, as the body's animation says when it is done.
    float ReloadAtMost(const GunBase& gun, int32_t rounds) const
    {
        const float seconds = gun.ReloadTime() * _gunner->shooterAddStat.AddReloadTimeRatio();
        const int32_t missing = gun.magazine->GetMaxMagazineSize() - rounds;
        const float share =
            gun.ReloadType() == GunReloadType::Add_Bullet
                ? DefsGun::clipBasedReloadReadyRate + DefsGun::clipBasedReloadAddingBulletRate * float(missing)
                : 1;
        return kReloadSlack * seconds * share + kReloadGrace;
    }

    Ref<ShooterBase> _gunner;
    float _greyed = 0;
    float _empty = 0;
    float _changing = 0;
    float _reloading = 0;
    float _reloadAtMost = 0;
};

/// Not replayed: it lays status effects on the gunner itself, as no input or server does.
class GunStallJourney : public Journey, public testing::WithParamInterface<Loadout> {
protected:
    void EnterDuel()
    {
        AsDeveloper();
        EquipShootersGuns(sandbox, GetParam().first, GetParam().second);
        // Long enough for every whim: the clock of the duel does not end it first.
        server().battleTime = engine::TimeSpan::FromSeconds(900);
        player.EnterLobby().Tap("LobbyMenuPopup/Battle").WaitFor("ReadyForBattlePopup").Tap("AIBattle");
        WaitForBattleState(player, BattleState::Duel, 60);
        _room = server().LiveRooms().at(0);
        // The server heals both crews whenever they fall below half, so that the duel lasts as long as the player
        // plays; only a critical charged head shot takes a gunner from whole to nothing at once.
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

    /// One whim of the player; says what it did.
    std::string Act()
    {
        const int roll = _random.Range(0, 100);
        if (roll < 22)
            return Hold("FirePanel/Fire", _random.Range(0.05f, 2.f));
        if (roll < 32)
            return TapIfThere("FirePanel/Fire");
        if (roll < 44)
            return TapIfThere("FirePanel/Cover");
        if (roll < 50) {
            // Down and straight back up, or up and straight back down: the posture turns back halfway.
            const std::string first = TapIfThere("FirePanel/Cover");
            player.Wait(_random.Range(0.05f, 0.4f));
            return first + ", " + TapIfThere("FirePanel/Cover");
        }
        if (roll < 60)
            return TapIfThere("FirePanel/Reload");
        if (roll < 70)
            return TapIfThere("GunSwap/Swap");
        if (roll < 78)
            return TapIfThere("SkillButtons/Skill");
        if (roll < 86) {
            const uint32_t effect = kStatusEffects[size_t(_random.Range(0, int(std::size(kStatusEffects))))];
            const Ref<ShooterBase> gunner = Me()->GetMainShooter();
            const Ref<GunBase> gun = gunner->selectedGun();
            // Half of them are laid on the gun in the hand, the others on the gunner.
            const int32_t onGun = _random.Range(0, 2) == 0 && gun ? int32_t(gun->gunInfo->ID) : 0;
            BattlePlayerManager::Instance()->AddStatusEffect(gunner->GetIDs().unit_id, onGun, effect);
            return engine::Format("status effect {0} on {1}", effect, onGun ? "the gun" : "the gunner");
        }
        const float seconds = _random.Range(0.05f, 1.f);
        player.Wait(seconds);
        return engine::Format("wait {0:F2} s", seconds);
    }

    std::string TapIfThere(std::string_view query)
    {
        if (!player.CanTap(query)) {
            player.Step(3);
            return engine::Format("{0} out of reach", query);
        }
        player.Tap(query);
        return engine::Format("tap {0}", query);
    }

    std::string Hold(std::string_view query, float seconds)
    {
        if (!player.CanTap(query)) {
            player.Step(3);
            return engine::Format("{0} out of reach", query);
        }
        player.Hold(query).Wait(seconds).Release();
        return engine::Format("hold {0} for {1:F2} s", query, seconds);
    }

    sandbox::BattleServer& server() { return sandbox.Find<sandbox::BattleServer>(); }

    std::string _room;
    engine::RandomStream _random{GetParam().seed};
};

} // namespace

TEST_P(GunStallJourney, WhateverThePlayerDoesTheGunNeverStalls)
{
    EnterDuel();
    GunWatch watch{Me()->GetMainShooter()};
    player.afterFrame = [&](double) { watch.Frame(engine::Time::Delta()); };
    std::vector<std::string> done;
    for (int action = 0; action < kActions && watch.stall.empty(); ++action) {
        ASSERT_EQ(OpenBattleState(), BattleState::Duel) << "after " << engine::Join(done, "\n");
        done.push_back(Act());
    }
    if (watch.stall.empty())
        EXPECT_EQ(done.size(), size_t(kActions)) << "every whim played";
    // The last whim's consequences are watched too.
    player.Release().Wait(kEmptyAtMost + 1);
    player.afterFrame = {};
    player.eachFrame = {};
    const size_t from = done.size() > 24 ? done.size() - 24 : 0;
    EXPECT_EQ(watch.stall, "") << "after\n"
                               << engine::Join(std::vector<std::string>(done.begin() + ptrdiff_t(from), done.end()),
                                               "\n");
}

// A pistol and a round-by-round shotgun; an automatic and the charging zoom rifle; the three-round rifle and the
// round-by-round revolver.
INSTANTIATE_TEST_SUITE_P(Loadouts, GunStallJourney,
                         testing::Values(Loadout{101, 301, 1}, Loadout{101, 301, 2}, Loadout{201, 403, 3},
                                         Loadout{201, 403, 4}, Loadout{402, 102, 5}, Loadout{402, 102, 6}));
