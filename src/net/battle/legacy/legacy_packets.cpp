/*
 * Fills, prints, writes and reads the packets of the older format. Constructors take the account
 * from the player's data, and the caller adds what they leave at zero, such as the room.
 * WriteToStream lays the fields down in a fixed order that ReadFromStream has to repeat, as no
 * field names are written along with them. Apart from the battle event, a derived packet lets its
 * header go first and appends its own fields to the same stream. The helpers at the top do the
 * shared work and turn a short read or an oversized count into an exception.
 */
#include "net/battle/legacy/legacy_packets.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "net/web/local_user_data.h"

#include <utility>

namespace {

// The values travel as the header's 16-bit type, so changing one changes the format. A header
// built without a type carries 0, which is none of these kinds.
enum PacketType : int16_t { kJoin = 1, kStartLoading = 2, kReady = 3, kEvent = 5, kEnd = 6, kHPSync = 8 };

// Counted in 16-bit characters, not in bytes.
constexpr size_t kAddressLength = 16;
constexpr int kLastStartPoint = 1000;

// The comma fold writes from left to right, so the order of the arguments is the order in the
// stream. The type of an argument matters too: a count must already be a uint8_t when it gets
// here.
PacketStream& Write(PacketStream& stream, const auto&... values)
{
    (stream.Write(values), ...);
    return stream;
}

void Read(PacketStream& stream, auto&... values)
{
    // The fold stops at the first read that fails. The values before it have been overwritten by
    // then, so a packet whose reading threw may be half filled.
    if (!(stream.Read(values) && ...))
        throw engine::DataError("The packet ends too soon");
}

uint8_t AsCount(std::integral auto count)
{
    // The check looks at the value before the cast, so 256 throws instead of wrapping to 0, and -1
    // throws instead of becoming 255.
    if (!std::in_range<uint8_t>(count))
        throw engine::DataError(Format("A packet cannot hold {0} items", count));
    return static_cast<uint8_t>(count);
}

// Writes no count. A format that needs one has to put it in front of the items itself.
PacketStream& WriteEach(PacketStream& stream, const auto& items)
{
    for (const auto& item : items)
        item.WriteToStream(stream);
    return stream;
}

template <class Item>
std::vector<Item> ReadEach(PacketStream& stream, uint8_t count)
{
    // The count is a single byte, so a packet can make this allocate 255 items at most. Zero gives
    // an empty list and reads nothing.
    std::vector<Item> items(count);
    // When an item ends too soon, the exception discards this local list, and the list that the
    // caller meant to replace keeps its old items.
    for (Item& item : items)
        item.ReadFromStream(stream);
    return items;
}

} // namespace

BattleServerPacketHeader::BattleServerPacketHeader(int16_t type)
    : m_type(type), m_user_idx(LocalUserData::Instance()->account_idx)
{
}

std::string BattleServerPacketHeader::ToString() const
{
    return Format("[BattleServerPacketHeader: m_len={0}, m_type={1}, m_user_idx={2}, m_room_id={3}]", m_len, m_type,
                  m_user_idx, m_room_id);
}

// Leaves out m_len, which TCPConnector::Send works out from the finished payload.
PacketStream& BattleServerPacketHeader::WriteToStream(PacketStream& stream) const
{
    return Write(stream, m_type, m_user_idx, m_room_id);
}

// The type from the stream replaces the one that the constructor set.
void BattleServerPacketHeader::ReadFromStream(PacketStream& stream)
{
    Read(stream, m_len, m_type, m_user_idx, m_room_id);
}

MatchingServerPacketHeader::MatchingServerPacketHeader()
    : m_user_idx(LocalUserData::Instance()->account_idx), score(LocalUserData::Instance()->league->user_fame)
{
}

std::string MatchingServerPacketHeader::ToString() const
{
    return Format("[MatchingServerPacketHeader: m_len={0}, m_type={1}, m_user_idx={2}]", m_len, m_type, m_user_idx);
}

// Unlike in the battle header, the type is one byte here and a score stands in the place of the
// room, so neither header can read the other's bytes.
PacketStream& MatchingServerPacketHeader::WriteToStream(PacketStream& stream) const
{
    return Write(stream, m_type, m_user_idx, score);
}

void MatchingServerPacketHeader::ReadFromStream(PacketStream& stream)
{
    Read(stream, m_len, m_type, m_user_idx, score);
}

PacketJoin::PacketJoin() : PacketJoin(*LocalUserData::Instance(), *EnemyUserData::Instance()) {}

PacketJoin::PacketJoin(const UserData& user, const UserData& enemy)
    : BattleServerPacketHeader(kJoin), m_vs_user_idx(enemy.account_idx)
{
    // Replaces the local account that the base constructor put in, so that a join can also be
    // built for another user.
    m_user_idx = user.account_idx;
}

std::string PacketJoin::ToString() const
{
    return Format("[PacketJoin: m_vs_user_idx={0}]", m_vs_user_idx);
}

PacketStream& PacketJoin::WriteToStream(PacketStream& stream) const
{
    return Write(BattleServerPacketHeader::WriteToStream(stream), m_vs_user_idx);
}

void PacketJoin::ReadFromStream(PacketStream& stream)
{
    BattleServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_vs_user_idx);
}

// The upper bound handed to Range is 1001, far below the limit of int16_t, so the cast loses
// nothing.
PacketStartLoading::PacketStartLoading()
    : BattleServerPacketHeader(kStartLoading),
      m_start_point(static_cast<int16_t>(engine::Random::Range(0, kLastStartPoint + 1)))
{
}

std::string PacketStartLoading::ToString() const
{
    return Format("[PacketStartLoading: m_start_point={0}]", m_start_point);
}

PacketStream& PacketStartLoading::WriteToStream(PacketStream& stream) const
{
    return Write(BattleServerPacketHeader::WriteToStream(stream), m_start_point);
}

void PacketStartLoading::ReadFromStream(PacketStream& stream)
{
    BattleServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_start_point);
}

std::string VSHitBoxInfo::ToString() const
{
    return Format("[VSHitBoxInfo: m_target={0}, m_index={1}, m_hp={2}, m_ratio={3}]", m_target, m_index, m_hp, m_ratio);
}

// A hit box has no header or type of its own. It travels inside a PacketBattleReady, whose count
// says how many follow.
PacketStream& VSHitBoxInfo::WriteToStream(PacketStream& stream) const
{
    return Write(stream, m_target, m_index, m_hp, m_ratio);
}

void VSHitBoxInfo::ReadFromStream(PacketStream& stream)
{
    Read(stream, m_target, m_index, m_hp, m_ratio);
}

PacketBattleReady::PacketBattleReady() : BattleServerPacketHeader(kReady) {}

PacketBattleReady::PacketBattleReady(const UserData& user) : PacketBattleReady()
{
    m_user_idx = user.account_idx;
}

PacketStream& PacketBattleReady::WriteToStream(PacketStream& stream) const
{
    // Taken before anything is written, so a list that is too long throws while the stream is
    // still untouched. It comes from the list, not from m_hit_box_count, which may be out of date.
    const uint8_t count = AsCount(hitboxes.size());
    Write(BattleServerPacketHeader::WriteToStream(stream), count);
    return WriteEach(stream, hitboxes);
}

void PacketBattleReady::ReadFromStream(PacketStream& stream)
{
    BattleServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_hit_box_count);
    hitboxes = ReadEach<VSHitBoxInfo>(stream, m_hit_box_count);
}

// Makes a packet with one event that has no target, or with none at all when the type is BE_NONE.
PacketBattleEvent::PacketBattleEvent(EventType eventType, int32_t eventData1, float eventData2, float eventData3,
                                     float eventData4, int32_t characterID)
    : BattleServerPacketHeader(kEvent)
{
    AddEvent(eventType, eventData1, eventData2, eventData3, eventData4, characterID, 0, 0);
}

// Reads the bare form that WriteToStream produces, so the caller must bring the count along. The
// count is checked before the bytes are touched: a negative one or one above 255 throws. Bytes
// after the last counted event are ignored.
PacketBattleEvent::PacketBattleEvent(const engine::net::Bytes& byteArray, int32_t eventCount)
    : BattleServerPacketHeader(kEvent), m_event_data_count(AsCount(eventCount))
{
    PacketStream stream(byteArray);
    m_events = ReadEach<BattleEventUnit>(stream, m_event_data_count);
}

void PacketBattleEvent::AddEvent(EventType eventType, int32_t eventData1, float eventData2, float eventData3,
                                 float eventData4, int32_t characterID, int32_t targetUserID, int32_t targetCharacterID)
{
    const bool adds = eventType != EventType::BE_NONE;
    // Counted before the event is added. With 255 events in the list, another makes 256 and throws
    // here, leaving the list and the count as they were; BE_NONE still passes and only sets the
    // count to the length of the list.
    m_event_data_count = AsCount(m_events.size() + (adds ? 1 : 0));
    // The braces follow the order of the fields in BattleEventUnit, where the character comes
    // second, not the order of this method's parameters.
    if (adds)
        m_events.push_back({static_cast<int32_t>(eventType), characterID, eventData1, eventData2, eventData3,
                            eventData4, targetUserID, targetCharacterID});
}

// A grenade without an event of its own gives BE_NONE, which AddEvent drops, so the result can be
// passed on unchecked.
PacketBattleEvent::EventType PacketBattleEvent::ConvertToEventType(ZANTO::GrenadeType grenade)
{
    switch (grenade) {
    case ZANTO::GrenadeType::Grenade: return EventType::BE_BOMB_HIT_GRENADE;
    case ZANTO::GrenadeType::Acid: return EventType::BE_BOMB_HIT_ACID;
    case ZANTO::GrenadeType::FlashBang: return EventType::BE_BOMB_HIT_FLASH;
    case ZANTO::GrenadeType::Molotov: return EventType::BE_BOMB_HIT_MOTOLOV;
    default: return EventType::BE_NONE;
    }
}

PacketBattleEvent::EventType PacketBattleEvent::ConvertToEventType(ZANTO::ConsumableItemType consumableItem)
{
    switch (consumableItem) {
    case ZANTO::ConsumableItemType::POTION: return EventType::BE_ITEM_POTION;
    case ZANTO::ConsumableItemType::REPAIRKIT: return EventType::BE_ITEM_REPAIRKIT;
    case ZANTO::ConsumableItemType::STIMPACK: return EventType::BE_ITEM_STIMPACK;
    default: return EventType::BE_NONE;
    }
}

std::string PacketBattleEvent::ToString() const
{
    std::string text = Format("[PacketBattleEvent: m_event_data_count={0}]", m_event_data_count);
    for (const BattleEventUnit& event : m_events)
        text += '\n' + event.ToString();
    return text;
}

// Skips the header and the count, so ReadFromStream cannot take these bytes back. The constructor
// from a byte array can, given m_event_data_count.
PacketStream& PacketBattleEvent::WriteToStream(PacketStream& stream) const
{
    return WriteEach(stream, m_events);
}

void PacketBattleEvent::ReadFromStream(PacketStream& stream)
{
    BattleServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_event_data_count);
    m_events = ReadEach<BattleEventUnit>(stream, m_event_data_count);
}

std::string BattleEventUnit::ToString() const
{
    return Format("[BattleEventUnit: m_eventType={0}, m_characterID={1}, m_eventData1={2}, m_eventData2={3}, "
                  "m_eventData3={4}, m_eventData4={5}, m_targetUserID={6}, m_targetCharacterID={7}]",
                  m_eventType, m_characterID, m_eventData1, m_eventData2, m_eventData3, m_eventData4, m_targetUserID,
                  m_targetCharacterID);
}

// The order has to match ReadFromStream below. Both forms of PacketBattleEvent go through this
// pair, so a change here affects the two alike.
PacketStream& BattleEventUnit::WriteToStream(PacketStream& stream) const
{
    return Write(stream, m_eventType, m_characterID, m_eventData1, m_eventData2, m_eventData3, m_eventData4,
                 m_targetUserID, m_targetCharacterID);
}

void BattleEventUnit::ReadFromStream(PacketStream& stream)
{
    Read(stream, m_eventType, m_characterID, m_eventData1, m_eventData2, m_eventData3, m_eventData4, m_targetUserID,
         m_targetCharacterID);
}

// The target type is narrowed to one byte, and reading gives back that plain number, not a
// CharType.
PacketBattleEnd::PacketBattleEnd(ZANTO::CharType deadTargetType)
    : BattleServerPacketHeader(kEnd), m_dead_target_type(static_cast<uint8_t>(deadTargetType))
{
}

std::string PacketBattleEnd::ToString() const
{
    return Format("[PacketBattleEnd: m_dead_target_type={0}]", m_dead_target_type);
}

PacketStream& PacketBattleEnd::WriteToStream(PacketStream& stream) const
{
    return Write(BattleServerPacketHeader::WriteToStream(stream), m_dead_target_type);
}

void PacketBattleEnd::ReadFromStream(PacketStream& stream)
{
    BattleServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_dead_target_type);
}

PacketHPSync::PacketHPSync(uint8_t send_tpe, float charHP, float recoveryHP, float carHP, float driverHP)
    : BattleServerPacketHeader(kHPSync),
      m_send_type(send_tpe),
      m_shooter_hp(charHP),
      m_shooter_recovery_max_hp(recoveryHP),
      m_car_hp(carHP),
      m_driver_hp(driverHP)
{
}

std::string PacketHPSync::ToString() const
{
    return Format("[PacketHPSync: m_send_type={0}, m_shooter_hp={1}, m_shooter_recovery_max_hp={2}, m_car_hp={3}, "
                  "m_driver_hp={4}]",
                  m_send_type, m_shooter_hp, m_shooter_recovery_max_hp, m_car_hp, m_driver_hp);
}

PacketStream& PacketHPSync::WriteToStream(PacketStream& stream) const
{
    BattleServerPacketHeader::WriteToStream(stream);
    return Write(stream, m_send_type, m_shooter_hp, m_shooter_recovery_max_hp, m_car_hp, m_driver_hp);
}

void PacketHPSync::ReadFromStream(PacketStream& stream)
{
    BattleServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_send_type, m_shooter_hp, m_shooter_recovery_max_hp, m_car_hp, m_driver_hp);
}

std::string PacketRequestMatchResponse::ToString() const
{
    // Widens each 16-bit unit to a code point of its own, which is enough for the digits, dots and
    // colons of a numeric address.
    const std::u32string address(m_battle_server_ip.begin(), m_battle_server_ip.end());
    return Format("[PacketRequestMatchResponse: m_response_type={0}, m_vs_user_idx={1}, m_room_id={2}, "
                  "m_battle_server_ip={3}, m_battle_server_port={4}]",
                  m_response_type, m_vs_user_idx, m_room_id, engine::EncodeUtf8(address), m_battle_server_port);
}

PacketStream& PacketRequestMatchResponse::WriteToStream(PacketStream& stream) const
{
    Write(MatchingServerPacketHeader::WriteToStream(stream), m_response_type, m_vs_user_idx, m_room_id);
    std::u16string address = m_battle_server_ip;
    address.resize(kAddressLength);
    for (const char16_t character : address)
        stream.Write(character);
    return Write(stream, m_battle_server_port);
}

void PacketRequestMatchResponse::ReadFromStream(PacketStream& stream)
{
    MatchingServerPacketHeader::ReadFromStream(stream);
    Read(stream, m_response_type, m_vs_user_idx, m_room_id);
    std::u16string address(kAddressLength, 0);
    for (char16_t& character : address)
        Read(stream, character);
    // Drops the padding from the first zero on. An address that fills all 16 places has no zero;
    // find then returns npos, and substr keeps the whole text.
    m_battle_server_ip = address.substr(0, address.find(u'\0'));
    Read(stream, m_battle_server_port);
}
