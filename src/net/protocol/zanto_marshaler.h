#pragma once

#include "engine/net/message.h"
#include "net/protocol/battle_records.h"

#include <optional>

namespace ZantoPacket {

/// The records that can stand in a message by themselves. The others travel inside these.
// clang-format off
#define ZANTO_PACKET_ARGUMENTS(RECORD) \
    RECORD(SpawnedContextInfo) RECORD(SpawnInfo) RECORD(WaveInfo) RECORD(PlayerSpawnInfos) RECORD(BattleEndInfo) \
    RECORD(BattleHistory) RECORD(BattleStartInfo) RECORD(BattleStartParam) RECORD(BattleOptionInfo) \
    RECORD(LoadingInfo) RECORD(BattleInfo) RECORD(HPInfo) RECORD(BulletInfo) RECORD(StatusEffectTargetInfos) \
    RECORD(SkillTargetInfos) RECORD(SkillRelayDataInfos) RECORD(BattleData)
// clang-format on

/// Writes and reads battle records, field by field, with nested records inline and each list after its count.
///
/// What a short message lacks reads as zero and a negative count as an empty list. A count that the message cannot
/// hold makes `Read` return false and marks the message as malformed. `Read` writes every field of the record it is
/// given, so a record can be read into again and again; its lists and texts keep their room.
struct ZantoMarshaler : engine::net::Marshaler {
    using Marshaler::Describe;
    using Marshaler::MakeRoom;
    using Marshaler::Read;
    using Marshaler::Write;

    /// Room for the players' longest relay, so that a slot's kept blob does not first grow in play.
    static void MakeRoom(BattleData& record);
    /// Room for the lists of the server's usual records, so that the first sync, report or status message to reach a
    /// new high in the middle of a duel reads into room it has.
    static void MakeRoom(HPInfo& record);
    static void MakeRoom(BulletInfo& record);
    static void MakeRoom(StatusEffectTargetInfos& record);

#define ZANTO_DECLARE_MARSHALING(Record)                                    \
    static void Write(engine::net::Message& message, const Record& record); \
    static bool Read(engine::net::Message& message, Record& record);        \
    static std::string Describe(const Record&) { return "ZantoPacket." #Record; }
    ZANTO_PACKET_ARGUMENTS(ZANTO_DECLARE_MARSHALING)
#undef ZANTO_DECLARE_MARSHALING

    /// An optional argument is always present on the wire. Only a call that never left the client can lack it.
    template <class Record>
    static void Write(engine::net::Message& message, const std::optional<Record>& record)
    {
        Write(message, record.value_or(Record{}));
    }

    template <class Record>
    static bool Read(engine::net::Message& message, std::optional<Record>& record)
    {
        return Read(message, record ? *record : record.emplace());
    }

    template <class Record>
    static std::string Describe(const std::optional<Record>&)
    {
        return Describe(Record{});
    }
};

} // namespace ZantoPacket
