#pragma once

#include "sandbox/battle/battle_rooms.h"
#include "support/battle_peer.h"

#include <string>
#include <vector>

namespace sandbox {
class BattleServer;
}

/// Two scripted peers searching for a league battle at once, met in one room, each starting it on the web once, and
/// loaded; neither is ready yet. The second joins the battle server on `secondsPort` where one is given, as through a
/// hop of the network.
void MeetAndLoad(sandbox::Sandbox& sandbox, BattlePeer& first, BattlePeer& second, uint16_t secondsPort = 0);
/// The same, and on to the start of the duel.
void MeetAndStart(sandbox::Sandbox& sandbox, BattlePeer& first, BattlePeer& second, uint16_t secondsPort = 0);

/// Two peers in a started duel, seen from the first: the room and the rival's units.
struct PeerDuel {
    explicit PeerDuel(sandbox::Sandbox& sandbox);

    BattlePeer first;
    BattlePeer second;
    sandbox::BattleServer& server;
    std::string room;
    ZantoPacket::UnitIDInfo rival;
};

/// The rooms that the world keeps, as they are now.
std::vector<sandbox::BattleRoom> RoomsOf(sandbox::Sandbox& sandbox);
