#include "net/protocol/zanto_marshaler.h"

#include <boost/pfr/core.hpp>

#include <cstring>
#include <span>
#include <utility>

namespace ZantoPacket {

using engine::net::Message;

namespace {

// A layout is stated once and walked by both the writer and the reader. A record without a list needs none: it
// travels in the order of its fields.

template <class R, class Record>
concept Is = std::same_as<std::remove_const_t<R>, Record>;

void Layout(auto& wire, Is<PlayerSpawnInfos> auto& record)
{
    wire.List(record.unit_count_, record.spawns_);
}

void Layout(auto& wire, Is<WaveInfo> auto& record)
{
    wire.Values(record.wave_index);
    wire.List(record.spawn_count, record.spawns);
}

void Layout(auto& wire, Is<BattleEndInfo> auto& record)
{
    wire.Values(record.winner_team_id, record.loser_team_id, record.EndState, record.l_d_info);
    wire.List(record.BattleHistory_infos_Count, record.BattleHistory_infos);
}

void Layout(auto& wire, Is<HPInfoUnit> auto& record)
{
    wire.ListAfter(record.unit_info, record.damage_type_list_count, record.damage_type_list);
}

void Layout(auto& wire, Is<HPInfo> auto& record)
{
    wire.List(record.hpinfo_unit_count, record.hpinfo_unit_list);
}

void Layout(auto& wire, Is<BulletInfo> auto& record)
{
    wire.Count(record.unit_count, record.unit_list);
    wire.Values(record.spend_count);
    wire.Items(record.unit_count, record.unit_list);
}

void Layout(auto& wire, Is<StatusEffectTargetInfos> auto& record)
{
    wire.List(record.unit_count_, record.StatusEffectTarget_list);
}

void Layout(auto& wire, Is<SkillTargetInfos> auto& record)
{
    wire.List(record.unit_count_, record.SkillTarget_list);
}

void Layout(auto& wire, Is<SkillRelayDataInfos> auto& record)
{
    wire.Values(record.datatype);
    wire.List(record.unit_count_, record.SkillRelayData_list_);
}

void Layout(auto& wire, Is<BattleData> auto& record)
{
    wire.Count(record.dummy_data_count, record.dummy_data);
    wire.Values(record.battle_data_type);
    wire.Raw(record.dummy_data_count, record.dummy_data);
}

template <class T, std::size_t... I>
constexpr bool NumbersWithoutGaps(std::index_sequence<I...>)
{
    return (engine::net::Number<boost::pfr::tuple_element_t<I, T>> && ...) &&
           (std::size_t{0} + ... + sizeof(boost::pfr::tuple_element_t<I, T>)) == sizeof(T);
}

/// A record of numbers alone, side by side without gaps, lies in memory as it travels, and moves whole: a sync's hits
/// and the units named in every relay are read with one check and one copy rather than a check for each number.
template <class T>
constexpr bool IsPacked()
{
    if constexpr (std::is_aggregate_v<T> && std::is_trivially_copyable_v<T> && !std::is_array_v<T>)
        return NumbersWithoutGaps<T>(std::make_index_sequence<boost::pfr::tuple_size_v<T>>{});
    else
        return false;
}

template <class T>
concept Packed = IsPacked<std::remove_const_t<T>>();

static_assert(Packed<DamageTypeUnit> && Packed<BattleInfo> && !Packed<BulletUnit> && !Packed<HPInfoUnit>);

template <Packed T>
engine::net::ByteView BytesOf(std::span<T> items)
{
    return {reinterpret_cast<const std::uint8_t*>(items.data()), items.size_bytes()};
}

/// Walks records down to the values that `Direction` moves.
template <class Direction>
class Wire {
public:
    explicit Wire(Message& message) : _message(message) {}

    void Values(auto&... values) { (_Walk(values), ...); }

    void List(auto& count, auto& items)
    {
        _Self().Count(count, items);
        _Self().Items(count, items);
    }

    /// A value, then a list after its count.
    void ListAfter(auto& head, auto& count, auto& items)
    {
        Values(head);
        List(count, items);
    }

protected:
    Message& _message;

private:
    Direction& _Self() { return static_cast<Direction&>(*this); }

    template <class T>
    void _Walk(T& value)
    {
        if constexpr (requires { Layout(_Self(), value); })
            Layout(_Self(), value);
        else if constexpr (Packed<T>)
            _Self().Whole(value);
        else if constexpr (std::is_aggregate_v<T>)
            boost::pfr::for_each_field(value, [this](auto& field) { this->_Walk(field); });
        else
            _Self().Move(value);
    }
};

class Writer : public Wire<Writer> {
public:
    using Wire::Wire;

    void Move(const auto& value) { _message.Write(value); }
    void Whole(const Packed auto& record) { _message.WriteRaw(BytesOf(std::span(&record, 1))); }
    void Count(std::int32_t, const auto& items) { _message.Write(static_cast<std::int32_t>(items.size())); }
    void Raw(std::int32_t, const engine::net::Bytes& bytes) { _message.WriteRaw(bytes); }

    void Items(std::int32_t, const auto& items)
    {
        if constexpr (Packed<typename std::remove_cvref_t<decltype(items)>::value_type>) {
            _message.WriteRaw(BytesOf(std::span(items)));
        } else {
            for (const auto& item : items)
                Values(item);
        }
    }
};

/// The fewest bytes that an item takes, which is what one with empty texts and lists does.
template <class Item>
std::size_t SmallestSize()
{
    static const std::size_t size = [] {
        const Item empty;
        Message message;
        Writer(message).Values(empty);
        return message.Size();
    }();
    return size;
}

class Reader : public Wire<Reader> {
public:
    using Wire::Wire;

    void Move(auto& value) { _message.Read(value); }
    void Count(std::int32_t& count, const auto&) { _message.Read(count); }

    /// A record cut short reads as far as its numbers go, each one whole or zero, as when read one by one.
    template <Packed T>
    void Whole(T& record)
    {
        if (_message.Remaining() < sizeof record) [[unlikely]] {
            boost::pfr::for_each_field(record, [&message = _message](auto& field) { message.Read(field); });
            return;
        }
        std::memcpy(&record, _message.ReadRaw(sizeof record).data(), sizeof record);
    }

    void Raw(std::int32_t count, engine::net::Bytes& bytes)
    {
        if (count < 0 || !_HasRoomFor(count, 1)) {
            _message.MarkMalformed();
            bytes.clear();
            return;
        }
        const engine::net::ByteView read = _message.ReadRaw(static_cast<std::size_t>(count));
        bytes.assign(read.begin(), read.end());
    }

    using Wire::ListAfter;
    /// The same with one check for the head and the count together, as for each unit of a sync.
    template <Packed T, class Item>
    void ListAfter(T& head, std::int32_t& count, std::vector<Item>& items)
    {
        if (_message.Remaining() < sizeof head + sizeof count) [[unlikely]] {
            Wire::ListAfter(head, count, items);
            return;
        }
        const engine::net::ByteView bytes = _message.ReadRaw(sizeof head + sizeof count);
        std::memcpy(&head, bytes.data(), sizeof head);
        std::memcpy(&count, bytes.data() + sizeof head, sizeof count);
        Items(count, items);
    }

    /// Reads over the items already in the list, which keep their room, and sets the list's length to the count. In
    /// line, as a list of records reads one for each.
    template <class Item>
    [[gnu::always_inline]] void Items(std::int32_t count, std::vector<Item>& items)
    {
        if (count <= 0) {
            _Resize(items, 0);
            return;
        }
        if (!_HasRoomFor(count, _SmallestSize<Item>())) {
            _message.MarkMalformed();
            _Resize(items, 0);
            return;
        }
        _Resize(items, static_cast<std::size_t>(count));
        if constexpr (Packed<Item>) {
            // The check above leaves room for every item, each as long as the smallest.
            const engine::net::ByteView bytes = _message.ReadRaw(items.size() * sizeof(Item));
            // Most lists of a sync hold one hit, copied in line at its known size.
            if (items.size() == 1)
                std::memcpy(items.data(), bytes.data(), sizeof(Item));
            else
                std::memcpy(items.data(), bytes.data(), bytes.size());
        } else {
            for (Item& item : items)
                Values(item);
        }
    }

    /// Fills the list with `count` items readied by `ready` and gives the spares of their kind room for them all, so
    /// that lists of that kind up to `count` long are read into without growing.
    template <class Item>
    static void Stock(std::vector<Item>& items, std::size_t count, const auto& ready)
    {
        std::vector<Item>& spares = _Spares<Item>();
        spares.reserve(spares.capacity() + count);
        items.resize(count);
        for (Item& item : items)
            ready(item);
    }

private:
    /// Items that a shorter list let go of, with the room of their own lists and texts, for the next longer list of
    /// their kind to take back. Every field of an item taken back is read over.
    template <class Item>
    static std::vector<Item>& _Spares()
    {
        thread_local std::vector<Item> spares;
        return spares;
    }

    template <class Item>
    static void _Resize(std::vector<Item>& items, std::size_t count)
    {
        if constexpr (std::is_trivially_destructible_v<Item>) {
            items.resize(count);
        } else {
            std::vector<Item>& spares = _Spares<Item>();
            for (std::size_t i = count; i < items.size(); ++i)
                spares.push_back(std::move(items[i]));
            const std::size_t kept = items.size();
            items.resize(count);
            for (std::size_t i = kept; i < count && !spares.empty(); ++i) {
                items[i] = std::move(spares.back());
                spares.pop_back();
            }
        }
    }

    template <class Item>
    static std::size_t _SmallestSize()
    {
        if constexpr (Packed<Item>)
            return sizeof(Item);
        else
            return SmallestSize<Item>();
    }

    /// A count below 2^31 times the size of an item cannot overflow.
    bool _HasRoomFor(std::int32_t count, std::size_t itemSize) const
    {
        return static_cast<std::uint64_t>(count) * itemSize <= _message.Remaining();
    }
};

} // namespace

#define DEFINE_MARSHALING(Record)                                      \
    void ZantoMarshaler::Write(Message& message, const Record& record) \
    {                                                                  \
        Writer(message).Values(record);                                \
    }                                                                  \
    bool ZantoMarshaler::Read(Message& message, Record& record)        \
    {                                                                  \
        Reader(message).Values(record);                                \
        return !message.IsMalformed();                                 \
    }
ZANTO_PACKET_ARGUMENTS(DEFINE_MARSHALING)

void ZantoMarshaler::MakeRoom(BattleData& record)
{
    constexpr std::size_t kRelayRoom = 512;
    record.dummy_data.reserve(kRelayRoom);
}

void ZantoMarshaler::MakeRoom(HPInfo& record)
{
    Reader::Stock(record.hpinfo_unit_list, HPInfo::kUsualUnits,
                  [](HPInfoUnit& unit) { unit.damage_type_list.reserve(HPInfoUnit::kUsualDamages); });
}

void ZantoMarshaler::MakeRoom(BulletInfo& record)
{
    record.unit_list.reserve(BulletInfo::kUsualUnits);
}

void ZantoMarshaler::MakeRoom(StatusEffectTargetInfos& record)
{
    record.StatusEffectTarget_list.reserve(StatusEffectTargetInfos::kUsualTargets);
}

} // namespace ZantoPacket
