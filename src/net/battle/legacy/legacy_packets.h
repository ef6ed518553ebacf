// The packets of the older format, which TCPConnector carries. Nothing in the game uses them.
//
// Writing a packet gives its payload; reading takes the whole frame, with the length that the connector put in front.
// A read that runs short and a list of more than 255 items throw a DataError.
#pragma once

#include "core/prelude.h"
#include "data/battle/char_type.h"
#include "data/battle/consumable_types.h"
#include "engine/net/message.h"

class UserData;

using PacketStream = engine::net::Message;

struct BattleServerPacketHeader {
    /// From the player's account.
    explicit BattleServerPacketHeader(int16_t type = 0);
    virtual ~BattleServerPacketHeader() = default;

    virtual std::string ToString() const;
    virtual PacketStream& WriteToStream(PacketStream& stream) const;
    virtual void ReadFromStream(PacketStream& stream);

    int16_t m_len = 0;
    int16_t m_type = 0;
    uint64_t m_user_idx = 0;
    int32_t m_room_id = 0;
};

struct MatchingServerPacketHeader {
    /// From the player's account, with the player's fame as the score.
    MatchingServerPacketHeader();
    virtual ~MatchingServerPacketHeader() = default;

    virtual std::string ToString() const;
    virtual PacketStream& WriteToStream(PacketStream& stream) const;
    virtual void ReadFromStream(PacketStream& stream);

    int16_t m_len = 0;
    uint8_t m_type = 0;
    uint64_t m_user_idx = 0;
    uint32_t score = 0;
};

struct PacketJoin : BattleServerPacketHeader {
    /// The player against the current opponent.
    PacketJoin();
    PacketJoin(const UserData& user, const UserData& enemy);

    std::string ToString() const override;
    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    uint64_t m_vs_user_idx = 0;
};

struct PacketStartLoading : BattleServerPacketHeader {
    /// Picks a start point at random.
    PacketStartLoading();

    std::string ToString() const override;
    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    int16_t m_start_point = 0;
};

struct VSHitBoxInfo {
    std::string ToString() const;
    PacketStream& WriteToStream(PacketStream& stream) const;
    void ReadFromStream(PacketStream& stream);

    int32_t m_target = 0;
    int32_t m_index = 0;
    float m_hp = 0;
    float m_ratio = 0;
};

struct PacketBattleReady : BattleServerPacketHeader {
    PacketBattleReady();
    explicit PacketBattleReady(const UserData& user);

    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    /// As read. What is written is the length of the list.
    uint8_t m_hit_box_count = 0;
    std::vector<VSHitBoxInfo> hitboxes;
};

struct BattleEventUnit {
    std::string ToString() const;
    PacketStream& WriteToStream(PacketStream& stream) const;
    void ReadFromStream(PacketStream& stream);

    int32_t m_eventType = 0; ///< A `PacketBattleEvent::EventType`.
    int32_t m_characterID = 0;
    int32_t m_eventData1 = 0;
    float m_eventData2 = 0;
    float m_eventData3 = 0;
    float m_eventData4 = 0;
    int32_t m_targetUserID = 0;
    int32_t m_targetCharacterID = 0;
};

/// Read from a stream in its full form. It is written, and read from a byte array, in its bare form: the events
/// alone, their count travelling apart.
struct PacketBattleEvent : BattleServerPacketHeader {
    ENGINE_NESTED_ENUM(EventType, BE_NONE, BE_HIDE_START, BE_HIDE_END, BE_STAND, BE_SHOOT, BE_RELOAD, BE_AIM_DIRECTION,
                       BE_BOMB_READY, BE_BOMB_THROW, BE_BOMB_HIT_GRENADE, BE_BOMB_HIT_MOTOLOV, BE_BOMB_HIT_FLASH,
                       BE_BOMB_HIT_ACID, BE_ITEM_POTION, BE_ITEM_REPAIRKIT, BE_ITEM_STIMPACK, BE_GUN_CHANGE,
                       BE_HP_SYNC = 50, BE_DOT_DAMAGE_CAUSE, BE_DOT_DAMAGE_START, BE_HEART_BEAT = 255);

    PacketBattleEvent(EventType eventType, int32_t eventData1, float eventData2, float eventData3, float eventData4,
                      int32_t characterID);
    PacketBattleEvent(const engine::net::Bytes& byteArray, int32_t eventCount);

    /// BE_NONE adds nothing.
    void AddEvent(EventType eventType, int32_t eventData1, float eventData2, float eventData3, float eventData4,
                  int32_t characterID, int32_t targetUserID, int32_t targetCharacterID);
    static EventType ConvertToEventType(ZANTO::GrenadeType grenade);
    static EventType ConvertToEventType(ZANTO::ConsumableItemType consumableItem);

    std::string ToString() const override;
    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    uint8_t m_event_data_count = 0;
    std::vector<BattleEventUnit> m_events;
};

struct PacketBattleEnd : BattleServerPacketHeader {
    explicit PacketBattleEnd(ZANTO::CharType deadTargetType);

    std::string ToString() const override;
    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    uint8_t m_dead_target_type = 0;
};

struct PacketHPSync : BattleServerPacketHeader {
    PacketHPSync(uint8_t send_tpe, float charHP, float recoveryHP, float carHP, float driverHP);

    std::string ToString() const override;
    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    uint8_t m_send_type = 0;
    float m_shooter_hp = 0;
    float m_shooter_recovery_max_hp = 0;
    float m_car_hp = 0;
    float m_driver_hp = 0;
};

struct PacketRequestMatchResponse : MatchingServerPacketHeader {
    std::string ToString() const override;
    PacketStream& WriteToStream(PacketStream& stream) const override;
    void ReadFromStream(PacketStream& stream) override;

    uint8_t m_response_type = 0;
    int32_t m_vs_user_idx = 0;
    int32_t m_room_id = 0;
    /// Travels as exactly 16 wide characters.
    std::u16string m_battle_server_ip;
    uint16_t m_battle_server_port = 0;
};
