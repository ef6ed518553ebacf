/*
 * Walks a parsed reply depth first and routes each member by its key. An "error" member can end
 * the walk, a known key goes to its store, and any other key is offered to the packet's own
 * readers. A value that no reader takes is walked in turn, which is how known keys are found at
 * any depth. Failures travel up as a WasDataResult, while exceptions are caught in one place at
 * the top and turn the reply into an unreadable one.
 */
#include "net/web/was_functions.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "engine/net/http.h"
#include "net/web/reply_keys.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

WasDataResult Walk(WASPacketBase& packet, const json::value& value);

WasDataResult ReadError(const json::value& value)
{
    MasterData::WASObject_Error error;
    engine::ReadJson(value, error);
    // An "error" member with errno_ 0 counts as success, so the walk goes on to the next member.
    // With errno_ 654 the walk stops there and the members after it are not read.
    return error.errno_ == WASClientVariable::SUCCEED ? WasDataResult::Success() : WasDataResult::Failure(error);
}

WasDataResult ProcessWasCustomData(WASPacketBase& packet, std::string_view key, const json::value& value)
{
    WASReader reader(key, value);
    // Each reader answers for itself, and the last one's answer counts.
    packet.resReadWasCustomDataFn.RaiseEach([&] { reader.NextReader(); }, reader);
    const WasDataResult result = reader.Result();
    // A value that a reader took is not searched any further, so known keys inside it are not
    // stored unless that reader does it.
    return !result.isSuccess || reader.WasTaken() ? result : Walk(packet, value);
}

WasDataResult ReadMember(WASPacketBase& packet, std::string_view key, const json::value& value)
{
    if (key == WASClientVariable::was_error)
        return ReadError(value);
    // Only a wrapper around the usual keys.
    if (key == "migrated_user")
        return Walk(packet, value);
    // The store gets the whole value and the walk does not descend into it.
    if (const ReplyKeyAction store = FindReplyKey(key)) {
        store(value);
        return WasDataResult::Success();
    }
    return ProcessWasCustomData(packet, key, value);
}

/// The parser's limit on nesting bounds the recursion.
WasDataResult Walk(WASPacketBase& packet, const json::value& value)
{
    if (const json::object* object = value.if_object()) {
        for (const auto& member : *object) {
            if (WasDataResult result = ReadMember(packet, member.key(), member.value()); !result.isSuccess)
                return result;
        }
    } else if (const json::array* array = value.if_array()) {
        for (const json::value& element : *array) {
            if (WasDataResult result = Walk(packet, element); !result.isSuccess)
                return result;
        }
    }
    return WasDataResult::Success();
}

} // namespace

// A bare scalar such as 5 is valid JSON but is refused here like malformed text, with the preset
// reason. An exception from a store or a reader replaces that reason with its own text.
std::optional<WasDataResult> WASFunctions::ResWASPacket_Defulat_ReadData(WASPacketBase& packet)
{
    Debug::LogFormat("[WAS]", "RcvWasPacket {0} - {1}", EnumName(packet.API_ID), packet.ResponseForLog());

    std::string reason = "not a JSON object or list";
    try {
        if (const json::value* reply = packet.responseJsonData(); reply && reply->is_structured())
            return Walk(packet, *reply);
    } catch (const std::exception& failure) {
        reason = failure.what();
    }
    Debug::LogErrorFormat("Was Exception : {0}\n{1}", packet.ResponseForLog(), reason);
    return std::nullopt;
}

void WASFunctions::ResWASPacket_Default_Error(const MasterData::WASObject_Error& error)
{
    CEO::Instance()->ShowWASErrorMessage(error.errmessage, error.type);
}

// The result is JSON, so a string member comes back with its quotes. A reply that is a list has no
// members and gives the empty text.
std::string WASFunctionsEX::ToString(const WASPacketBase* packet, std::string_view param)
{
    const json::value* member = packet ? packet->FindMember(param) : nullptr;
    return member ? json::serialize(*member) : "";
}
