/*
 * Defines both directions of the battle protocol, client to server and back.
 */
#include "net/protocol/battle_protocol.h"

ENGINE_DEFINE_PROTOCOL(C2BT)
ENGINE_DEFINE_PROTOCOL(BT2C)
