/*
 * Runs a table of players through the two NeedSendNet functions, the free one and the manager's,
 * and expects the same answer from both. In the table the user type picks the flag that decides:
 * USER rows follow localUser, AI rows follow hostAI, and the NONE row is refused with both flags
 * set.
 */
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "data/battle/player_info.h"

#include <gtest/gtest.h>

namespace {

struct Reporting {
    const char* who;
    bool localUser;
    bool hostAI;
    BATTLE_USER_TYPE userType;
    bool reported;
};

} // namespace

// A client reports its user's own player, and the AIs that it hosts; every other player is reported by another client,
// whose relays this one follows.
TEST(PlayerReporting, AClientReportsItsUsersPlayerAndTheAIsItHostsOnly)
{
    for (const Reporting& c : {
             Reporting{"the local user", true, false, BATTLE_USER_TYPE::USER, true},
             Reporting{"an AI hosted here", false, true, BATTLE_USER_TYPE::AI, true},
             Reporting{"the local user's AI stand-in, hosted here", true, true, BATTLE_USER_TYPE::AI, true},
             Reporting{"an AI hosted by a peer", false, false, BATTLE_USER_TYPE::AI, false},
             Reporting{"a local record of no user type", true, true, BATTLE_USER_TYPE::NONE, false},
             Reporting{"a peer's user", false, true, BATTLE_USER_TYPE::USER, false},
             Reporting{"a local AI that a peer hosts", true, false, BATTLE_USER_TYPE::AI, false},
         }) {
        // A new player is built for every row, so no flag carries over from the row before.
        const Ref<SceneObject> object = SceneObject::Create("Player");
        const Ref<ZANTO::Player> player = object->AddComponent<ZANTO::Player>();
        player->playerInfo = Make<cPlayerInfo>();
        player->playerInfo->playerData = Make<cPlayerData>();
        cPlayerData& data = *player->playerInfo->playerData;
        data.localUser = c.localUser;
        data.hostAI = c.hostAI;
        data.userType = c.userType;
        EXPECT_EQ(ZANTO::NeedSendNet(*player), c.reported) << c.who;
        EXPECT_EQ(BattlePlayerManager::NeedSendNet(player), c.reported) << c.who;
        object->Destroy();
    }
    // The manager's form takes the Ref itself and so can be asked about an empty one; the free
    // function is handed the player behind it.
    EXPECT_FALSE(BattlePlayerManager::NeedSendNet(Ref<ZANTO::Player>{})) << "no player is reported by nobody";
}
