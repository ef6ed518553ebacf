#include "net/battle/battle_server_network_latency.h"

ENGINE_REGISTER(BattleServerNetworkLatency)
