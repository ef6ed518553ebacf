#pragma once

#include "engine/net/protocol.h"
#include "net/protocol/zanto_marshaler.h"

/// Between the clients of one battle room, by way of its peer group. A sender hears its own messages too.
namespace C2C {

using namespace ZantoPacket;

// clang-format off
#define C2C_MESSAGES(MESSAGE) \
    MESSAGE(5001, RelayAimDirection, BattleInfo battle_info, float pos_x, float pos_y) \
    MESSAGE(5002, RelayBattleData, BattleData battle_data) \
    MESSAGE(5003, RelayEmoji, std::int32_t player_id, std::int32_t Emoji_Id) \
    MESSAGE(5004, RelayReload, BattleInfo battle_info) \
    MESSAGE(5005, RelaySkillStart, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId) \
    MESSAGE(5006, RelaySkillRelayInfo, std::int32_t player_id, std::int32_t unit_id, std::int32_t gun_idx, \
            std::int32_t skillId, SkillRelayDataInfos data) \
    MESSAGE(5007, RelayZoomInfo, BattleInfo battle_info, bool bZoom)
// clang-format on

ENGINE_PROTOCOL(C2C_MESSAGES, ZantoMarshaler, AnyHost, Named)

} // namespace C2C
