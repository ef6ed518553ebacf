// The end of a duel as a player sees it: once the end film takes the camera, nothing of the battle's controls is left
// over it, in any frame, until the result.
#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/guns/battle_gun_manager.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_cooler.h"
#include "battle/skills/zq_skill_base.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/player_info.h"
#include "engine/base/format.h"
#include "engine/render/camera.h"
#include "net/protocol/battle_protocol.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/journey.h"
#include "support/seasoned_player.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

/// What a player taps in a duel, and the developer's panel that `debugMode` lays over it; none of it belongs over a
/// film.
constexpr const char* kControls[] = {"FirePanel/Fire",    "FirePanel/Reload",        "FirePanel/Cover",
                                     "GunSwap/Swap",      "SkillButtons/Skill",      "Menu/Options",
                                     "EmojiButton/Emote", "BattleOptionPopup/Tuning"};

/// The grenade that every gunner carries, thrown from its button, and the claim of its blast's damage.
constexpr int64_t kGrenade = 1;
constexpr int kSkillFire = C2BT::Common::SkillFire;

bool FilmOnScreen()
{
    const Ref<GameManager> game = GameManager::Existing();
    const Ref<InGameCameraManager> cameras = game ? game->cameraManager : nullptr;
    return cameras && cameras->GetNowCameraType() == CAMERA_TYPE::CINEMA;
}

} // namespace

/// As the game is played by hand, with the developer's switch on.
class BattleEndFilmJourney : public Seasoned<RecordedJourney> {
protected:
    BattleEndFilmJourney() { AsDeveloper(); }

    /// Until the result shows, hands each frame of the end film, by its number, to `eachFrame`; gives their count.
    int FilmToTheResult(const std::function<void(int)>& eachFrame = {})
    {
        int frames = 0;
        player.WaitUntil(
            [&] {
                if (FilmOnScreen() && eachFrame)
                    eachFrame(++frames);
                else if (FilmOnScreen())
                    ++frames;
                return player.Sees("GameResultPopup");
            },
            "the result", 30);
        return frames;
    }

    /// From the result back to the lobby, as a player leaves it.
    void LeaveTheResult()
    {
        player.WaitUntil(
            [&] { return player.CanTap("GameResultPopup/ConfirmButton") || player.CanTap("NewRecordTap"); },
            "the way out of the result", 20);
        if (player.CanTap("GameResultPopup/NewRecordTap"))
            player.Tap("GameResultPopup/NewRecordTap");
        player.Tap("GameResultPopup/ConfirmButton");
        player.WaitForZone(GAME_ZONE_TYPE::Lobby, 30);
        player.WaitFor("LobbyMenuPopup/Battle");
    }
};

TEST_F(BattleEndFilmJourney, NoControlShowsOverTheEndFilmInAnyFrameOfAWinOrALoss)
{
    player.EnterLobby();
    for (const bool won : {true, false}) {
        const char* outcome = won ? "a win" : "a loss";
        EnterDuelByTheDevelopersButton(player);
        // Reloading and holding the trigger when the end comes, as a player often is.
        player.Tap("FirePanel/Reload").Hold("FirePanel/Fire").Step(5);
        for (const char* control : {"FirePanel/Fire", "Menu/Options", "BattleOptionPopup/Tuning"})
            EXPECT_TRUE(player.Sees(control)) << control << " is not there to be hidden";
        auto& server = sandbox.Find<sandbox::BattleServer>();
        const int32_t myTeam = BattlePlayerManager::Instance()->GetUserPlayer()->playerInfo->playerData->teamNum;
        server.EndRoom(server.LiveRooms().at(0), won ? myTeam : myTeam + 1);

        std::vector<std::string> over;
        const int filmFrames = FilmToTheResult([&](int frame) {
            for (const char* control : kControls) {
                if (player.Sees(control))
                    over.push_back(engine::Format("{0} in frame {1} of the film", control, frame));
            }
        });
        player.Release();
        EXPECT_GT(filmFrames, 0) << outcome << " had no end film";
        EXPECT_THAT(over, testing::IsEmpty()) << outcome;

        LeaveTheResult();
    }
}

/// However the last blow is struck, the end film plays before the victory: a grenade's kill as a shot's.
TEST_F(BattleEndFilmJourney, AWinByAKillingGrenadeIsFilmedAsOneByAShot)
{
    player.EnterLobby();
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.notesWhatItHears = true;
    for (const bool byGrenade : {false, true}) {
        const char* blow = byGrenade ? "a grenade" : "a shot";
        EnterDuelByTheDevelopersButton(player);
        const Ref<ZANTO::Player> me = BattlePlayers::Me();
        if (byGrenade) {
            server.HitUnitOf(sandbox.Account().idx, false, sandbox::BattleServer::Aimed::Gunner, 0.01f);
            const Ref<zqSkillBase> grenade = me->skillManager->GetSkill(kGrenade);
            ASSERT_TRUE(grenade);
            player.WaitUntil([&] { return grenade->coolTimer->GetNowChargeCount() >= 1; }, "a grenade at hand", 5);
            // A grenade lands on what the gun aims at, which it drew by chance from the rival's units: at his car the
            // blast would leave the gunner standing, so it is thrown at the gunner.
            me->GetMainShooter()->gunManager->aimTarget(BattlePlayers::Rival()->GetMainShooter());
            player.Tap("ThrowSkillButton/Skill").Wait(0.8f).Tap("ThrowSkillButton/Throw");
        } else {
            server.HitUnitOf(sandbox.Account().idx, false, sandbox::BattleServer::Aimed::Gunner, 0);
        }

        const int filmFrames = FilmToTheResult();
        EXPECT_GT(filmFrames, 30) << "a win by " << blow << " had no end film";
        // The duel's clock is far from its end: the blast took the gunner down.
        EXPECT_EQ(server.CountHeard(sandbox.Account().idx, kSkillFire), byGrenade ? 1u : 0u);

        LeaveTheResult();
    }
}

/// A duel shows no clock; when its time runs out the side that kept more of its hit points wins, and the loser reads
/// that the time ran out.
TEST_F(BattleEndFilmJourney, ADuelShowsNoClockAndOneLostOnTimeSaysSo)
{
    auto& server = sandbox.Find<sandbox::BattleServer>();
    server.battleTime = engine::TimeSpan::FromSeconds(10);
    player.EnterLobby();
    EnterDuelByTheDevelopersButton(player);
    server.HitUnitOf(sandbox.Account().idx, true, sandbox::BattleServer::Aimed::Gunner, 0.5f);
    player.Wait(2);
    EXPECT_FALSE(player.Sees("InGameUI/Timer"));

    player.WaitFor("GameResultPopup/TimeOver", 30);
    EXPECT_EQ(player.Reads("GameResultPopup/TimeOver"), "Time ran out");
    EXPECT_FALSE(player.Sees("GameResultPopup/FinalBlow/LastDamage/Panel"));
    LeaveTheResult();
}

/// A duel starts in cover, and one won without leaving it, by a grenade or the rival's own fall, ends there: the film
/// of a win shows the winner's car and its gunner, on the roof or down in the hatch, not the car's roof and the road.
TEST_F(BattleEndFilmJourney, AWinIsFilmedOnTheWinnersCarAndGunnerInCoverOrOutOfIt)
{
    player.EnterLobby();
    for (const bool inCover : {true, false}) {
        const char* stance = inCover ? "in cover" : "standing";
        EnterDuelByTheDevelopersButton(player);
        const Ref<ZANTO::Player> me = BattlePlayers::Me();
        const Ref<ShooterBase> gunner = me->GetMainShooter();
        ASSERT_TRUE(gunner->crouched) << "the duel starts in cover";
        if (!inCover)
            player.Tap("FirePanel/Cover").Wait(1.5f);
        ASSERT_EQ(gunner->crouched, inCover);
        auto& server = sandbox.Find<sandbox::BattleServer>();
        server.EndRoom(server.LiveRooms().at(0), me->playerInfo->playerData->teamNum);

        std::vector<std::string> missed;
        const int filmFrames = FilmToTheResult([&](int frame) {
            const Ref<engine::Camera> film = GameManager::Instance()->cameraManager->CinematicCamera();
            const auto inView = [&](Vec3 point) {
                const Vec3 seen = film->WorldToViewport(point);
                return seen.z > 0 && seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f;
            };
            if (!inView(me->GetCar()->GetObject().Position()))
                missed.push_back(Format("the car in frame {0}", frame));
            if (!inView(gunner->zantoAnimator->headBone->Position()))
                missed.push_back(Format("the gunner's head in frame {0}", frame));
            if (frame == 20)
                player.Look(Format("end-film-won-{0}", inCover ? "in-cover" : "standing"));
        });
        EXPECT_GT(filmFrames, 30) << stance;
        EXPECT_THAT(missed, testing::IsEmpty()) << stance;
        LeaveTheResult();
    }
}
