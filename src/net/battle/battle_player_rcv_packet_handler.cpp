/*
 * Registers the receiving component, whose class is defined whole in its header.
 */
#include "net/battle/battle_player_rcv_packet_handler.h"

ENGINE_REGISTER(BattlePlayerRcvPacketHandler)
