#pragma once

#include "core/prelude.h"
#include "engine/base/binary.h"
#include "engine/base/small_blocks.h"
#include "net/protocol/battle_records.h"

#include <functional>
#include <memory>
#include <string_view>

/// The kinds of small battle object that the clients of a room relay to each other.
ENGINE_ENUM(BATTLEPACKETID, NONE = 0, FIRE_STRAYBULLET = 100, FIRE_CHAIN_OBJECT = 110, MOVE_CHAIN_OBJECT = 111,
            END_CHAIN_OBJECT = 112, MAX_COUNT = 113);

/// A small battle object that writes itself into a `BattleData` and acts where it arrives. A subclass lists its
/// fields with BATTLE_PACKET and registers its kind with BATTLE_PACKET_REGISTER. One is made for every relay that
/// arrives, from the blocks kept for reuse.
class BattlePacketDataBase : public engine::detail::FromBlocks {
public:
    virtual ~BattlePacketDataBase() = default;

    virtual BATTLEPACKETID GetID() const { return BATTLEPACKETID::NONE; }
    /// Acts on an object that a peer sent.
    virtual void RcvMessage() {}
    virtual void Run() {}

    /// Writes the object and relays it to the room's other clients.
    void SendMessage();

    /// Its fields as bytes.
    std::string ToBytes() const;
    /// The same into `bytes`, which keeps its room.
    virtual void WriteBytes(std::string& bytes) const;
    /// Reads what `ToBytes` of the same class wrote, over every field, each text keeping its room; throws on bytes
    /// that do not read so.
    virtual void FromBytes(std::string_view bytes);
    /// Room for that many bytes in each of its texts, for an object kept to read relays into.
    virtual void ReserveTexts(size_t room);

    BATTLEPACKETID netID = BATTLEPACKETID::NONE;

    ENGINE_RECORD(BattlePacketDataBase, netID)
};

/// Lists a blob class's own fields after those of the base.
#define BATTLE_PACKET(Name, ...) BATTLE_PACKET_FROM(Name, BattlePacketDataBase, __VA_ARGS__)

/// As BATTLE_PACKET, for a blob class that extends another blob class: the base's fields come first.
#define BATTLE_PACKET_FROM(Name, Base, ...)            \
    ENGINE_DERIVED_RECORD(Name, Base, __VA_ARGS__)     \
    void WriteBytes(std::string& bytes) const override \
    {                                                  \
        ::engine::ToBinary(*this, bytes);              \
    }                                                  \
    void FromBytes(std::string_view bytes) override    \
    {                                                  \
        ::engine::ReadBinaryOver(bytes, *this);        \
    }                                                  \
    void ReserveTexts(size_t room) override            \
    {                                                  \
        ::engine::ReserveTexts(*this, room);           \
    }

/// Turns blob objects into bytes and back.
class SerializationHelper {
public:
    SerializationHelper() = default;
    /// For reading; nothing to read when the bytes are empty.
    explicit SerializationHelper(std::string binData) : _getStreamMemory(std::move(binData)) {}

    /// Appends the object; the result is all added so far, and exactly that. No object adds nothing.
    const std::string& Add(const BattlePacketDataBase* data);
    /// Reads the object's fields from the bytes; false when there is nothing to read. Throws on damaged bytes.
    bool Get(BattlePacketDataBase& obj) const;

private:
    std::string _addStreamMemory;
    std::string _getStreamMemory;
};

/// Makes the blob objects by kind. Only the kinds of BATTLEPACKETID between NONE and MAX_COUNT can be made.
class BattlePacketFactory {
public:
    using Maker = std::function<std::unique_ptr<BattlePacketDataBase>()>;

    static bool Register(BATTLEPACKETID id, Maker maker);
    /// Null for a kind that nobody registered.
    static std::unique_ptr<BattlePacketDataBase> Make(int32_t id);

    /// Gives a lent object back to its kind, or deletes one that was made for the loan.
    struct GiveBack {
        bool* lent = nullptr;
        void operator()(BattlePacketDataBase* blob) const;
    };
    using Lent = std::unique_ptr<BattlePacketDataBase, GiveBack>;
    /// An object of the kind to read a relay into: the one kept for the kind, so that the texts of each relay are
    /// read into the room of the last one's, or a new one while the kept one is still lent, as to a relay that
    /// arrives while another of its kind is acted on. Null for a kind that nobody registered.
    static Lent Lend(int32_t id);
    /// Writes and reads back an object of every registered kind, which builds the descriptions of their fields that a
    /// kind's first relay would otherwise build in the middle of a battle, and keeps it to be lent.
    static void DescribeAll();
};

/// Registers a blob class for its kind, in its source file.
#define BATTLE_PACKET_REGISTER(Name, Id)                              \
    [[maybe_unused]] static const bool registeredBattlePacket##Name = \
        ::BattlePacketFactory::Register(Id, [] { return std::make_unique<Name>(); });
