#pragma once

#include "net/web/was_packet.h"

namespace engine {
class HttpTransfer;
}

/// The one reader of all replies. A reply holds whatever changed, so it is not read per API: it is walked once, and
/// each known key, at any depth, goes to whoever keeps that data. Nothing is undone when an error follows.
namespace WASFunctions {

/// Nothing for a reply that cannot be read, which is logged.
std::optional<WasDataResult> ResWASPacket_Defulat_ReadData(WASPacketBase& packet);

/// Tells the player, in the way that the error's type asks for.
void ResWASPacket_Default_Error(const MasterData::WASObject_Error& error);

} // namespace WASFunctions

namespace WASFunctionsEX {

/// The JSON text of a top-level member of the reply; empty without one.
std::string ToString(const WASPacketBase* packet, std::string_view param);

/// Reads a top-level member of the reply into `value`, if there is one.
template <class T>
bool IsIn(const WASPacketBase& packet, std::string_view param, T& value)
{
    if (!packet.FindMember(param))
        return false;
    value = packet.Reply<T>(param);
    return true;
}

} // namespace WASFunctionsEX
