/*
 * Defines both directions of the chat protocol, client to server and back.
 */
#include "net/protocol/chat_protocol.h"

ENGINE_DEFINE_PROTOCOL(C2S)
ENGINE_DEFINE_PROTOCOL(S2C)
