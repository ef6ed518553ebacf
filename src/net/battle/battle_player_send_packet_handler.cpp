/*
 * Registers the sending component, whose class is defined whole in its header.
 */
#include "net/battle/battle_player_send_packet_handler.h"

ENGINE_REGISTER(BattlePlayerSendPacketHandler)
