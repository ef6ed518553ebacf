/*
 * Defines the single protocol that the clients of a battle room share.
 */
#include "net/protocol/peer_protocol.h"

ENGINE_DEFINE_PROTOCOL(C2C)
