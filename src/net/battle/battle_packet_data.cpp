/*
 * Turns small battle objects into bytes for a relay, and supplies objects of the right kind to
 * read arriving bytes into. Source files register a maker for each kind during static
 * initialization. `DescribeAll` then makes, writes and reads back one object per kind and keeps
 * it, and `Lend` hands that object out until its holder lets go. Before `DescribeAll` has run,
 * lending still works but makes a new object each time.
 */
#include "net/battle/battle_packet_data.h"

#include "engine/base/binary.h"
#include "engine/base/global.h"
#include "net/battle/battle_relay_link.h"
#include "net/battle/battle_server_client.h"

#include <map>

namespace {

// A static inside a function is built at its first use, so the map exists whichever source file
// registers first.
std::map<BATTLEPACKETID, BattlePacketFactory::Maker>& Makers()
{
    static std::map<BATTLEPACKETID, BattlePacketFactory::Maker> makers;
    return makers;
}

/// What every relay writes, kept from one to the next: chains relay a message at every throw and every jump.
engine::Global<std::string> sentBytes;
engine::Global<ZantoPacket::BattleData> sentData;

/// The object of each kind that relays are read into.
struct KeptBlob {
    std::unique_ptr<BattlePacketDataBase> blob;
    bool lent = false;
};
// Entries of a `std::map` stay in place when others are added, which `GiveBack` needs: it holds a
// pointer to an entry's `lent`.
engine::Global<std::map<BATTLEPACKETID, KeptBlob>> keptBlobs;

// Both ends are excluded: 100 and 112 pass, 0 and 113 do not, and 105 lies in the range but names
// no kind.
bool IsBlobKind(int32_t id)
{
    return id > static_cast<int32_t>(BATTLEPACKETID::NONE) && id < static_cast<int32_t>(BATTLEPACKETID::MAX_COUNT) &&
           engine::EnumInfoOf<BATTLEPACKETID>().Defines(id);
}

} // namespace

std::string BattlePacketDataBase::ToBytes() const
{
    std::string bytes;
    WriteBytes(bytes);
    return bytes;
}

void BattlePacketDataBase::WriteBytes(std::string& bytes) const
{
    engine::ToBinary(*this, bytes);
}

void BattlePacketDataBase::FromBytes(std::string_view bytes)
{
    engine::ReadBinaryOver(bytes, *this);
}

void BattlePacketDataBase::ReserveTexts(size_t room)
{
    engine::ReserveTexts(*this, room);
}

void BattlePacketDataBase::SendMessage()
{
    // Set before writing, because `netID` is itself one of the fields written.
    netID = GetID();
    std::string& bytes = *sentBytes;
    WriteBytes(bytes);
    ZantoPacket::BattleData& data = *sentData;
    data.battle_data_type = static_cast<int32_t>(netID);
    data.dummy_data.assign(bytes.begin(), bytes.end());
    data.dummy_data_count = static_cast<int32_t>(data.dummy_data.size());
    BattleRelayLink::Get().SendBattleData(*BattleServerClient::Instance(), data);
}

const std::string& SerializationHelper::Add(const BattlePacketDataBase* data)
{
    if (data)
        _addStreamMemory += data->ToBytes();
    return _addStreamMemory;
}

bool SerializationHelper::Get(BattlePacketDataBase& obj) const
{
    if (_getStreamMemory.empty())
        return false;
    obj.FromBytes(_getStreamMemory);
    return true;
}

bool BattlePacketFactory::Register(BATTLEPACKETID id, Maker maker)
{
    // A second registration of a kind replaces the first. The returned value only gives the
    // registering macro a static to initialize.
    Makers()[id] = std::move(maker);
    return true;
}

std::unique_ptr<BattlePacketDataBase> BattlePacketFactory::Make(int32_t id)
{
    if (!IsBlobKind(id))
        return nullptr;
    const auto found = Makers().find(static_cast<BATTLEPACKETID>(id));
    return found == Makers().end() ? nullptr : found->second();
}

void BattlePacketFactory::GiveBack::operator()(BattlePacketDataBase* blob) const
{
    if (lent)
        *lent = false;
    else
        delete blob;
}

BattlePacketFactory::Lent BattlePacketFactory::Lend(int32_t id)
{
    if (!IsBlobKind(id) || !Makers().contains(static_cast<BATTLEPACKETID>(id)))
        return nullptr;
    KeptBlob& kept = (*keptBlobs)[static_cast<BATTLEPACKETID>(id)];
    // While an object of kind 110 is being acted on, a further relay of kind 110 gets an object of
    // its own, so the first one's fields are not overwritten.
    if (kept.lent || !kept.blob)
        return Lent{Make(id).release()};
    kept.lent = true;
    return Lent{kept.blob.get(), GiveBack{&kept.lent}};
}

void BattlePacketFactory::DescribeAll()
{
    // Room for the largest relay, so that the kept bytes do not first grow in the middle of a duel.
    constexpr size_t kRoom = 512;
    sentBytes->reserve(kRoom);
    sentData->dummy_data.reserve(kRoom);
    for (const auto& [id, maker] : Makers()) {
        std::unique_ptr<BattlePacketDataBase> blob = maker();
        blob->WriteBytes(*sentBytes);
        blob->FromBytes(*sentBytes);
        KeptBlob& kept = (*keptBlobs)[id];
        // A later call leaves the kept object alone, as it may be lent at that moment.
        if (!kept.blob) {
            // Texts such as the names of templates, which a relay's first reading would otherwise make room for.
            constexpr size_t kTextRoom = 32;
            blob->ReserveTexts(kTextRoom);
            kept.blob = std::move(blob);
        }
    }
}
