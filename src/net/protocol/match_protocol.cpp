/*
 * Defines the two matchmaking protocols that the header declares, one for each direction.
 */
#include "net/protocol/match_protocol.h"

ENGINE_DEFINE_PROTOCOL(CL2MM)
ENGINE_DEFINE_PROTOCOL(MM2CL)
