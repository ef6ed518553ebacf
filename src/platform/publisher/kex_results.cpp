/*
 * Turns the reply texts of the publisher's services into result objects. ParseObject accepts JSON
 * objects, Member looks up keys without failing, and Text flattens a value to a string, so missing
 * fields become empty strings or zeros instead of errors. The service check also passes through
 * ParseGlobalData, which may replace its message by a translated one.
 */
#include "platform/publisher/kex_results.h"

#include "engine/base/json.h"
#include "engine/base/text.h"

#include <boost/json.hpp>

namespace json = boost::json;
using engine::ParseNumber;

namespace {

/// An empty text counts as an object with nothing in it.
std::optional<json::value> ParseObject(std::string_view text)
{
    json::error_code error;
    // With an error code the parser does not throw; a malformed text yields a null value, which
    // the next line turns into nothing.
    json::value value = json::parse(text.empty() ? "{}" : text, error);
    return value.is_object() ? std::optional{std::move(value)} : std::nullopt;
}

/// Null when `parent` is no object or lacks the key.
const json::value& Member(const json::value& parent, std::string_view key)
{
    // A shared null gives missing keys something to refer to and lets lookups be nested. A found
    // member refers into `parent`, which must outlive it.
    static const json::value none;
    const json::value* member = parent.is_object() ? parent.get_object().if_contains(key) : nullptr;
    return member ? *member : none;
}

std::string Text(const json::value& value)
{
    // Serializing null would give the text "null". Numbers and strings end up alike: 1 and "1"
    // both become "1", so codes can be compared as text.
    if (value.is_null())
        return {};
    return value.is_string() ? std::string{value.get_string()} : json::serialize(value);
}

std::string LocalHour(DateTime utc)
{
    return (utc + engine::Clock::LocalOffset()).ToString("HH:mm");
}

/// Replaces the plain message by the one in the player's language, with the hours when there are any.
void ParseGlobalData(const json::value& globalMsg, std::string_view language, KexUDWResult& result)
{
    if (result.Code != "1" && result.Code != "2")
        return;
    const json::value& entry = Member(globalMsg, result.Code == "1" ? "maintenance" : "marketUpdate");
    const json::value& messages = Member(entry, "messages");
    // When messages exist but not in this language, the plain message stays.
    if (entry.is_null() || (!messages.is_null() && Member(messages, language).is_null()))
        return;

    result.Msg = Text(Member(messages, language));
    const std::optional<DateTime> start = DateTime::Parse(Text(Member(entry, "utcStartTime")));
    const std::optional<DateTime> end = DateTime::Parse(Text(Member(entry, "utcEndTime")));
    // At an offset of nine hours, 01:00 to 03:30 UTC is appended as "(10:00~12:30)". Both times
    // must parse, or no hours are added.
    if (start && end)
        result.Msg = Format("{0}({1}~{2})", result.Msg, LocalHour(*start), LocalHour(*end));
}

} // namespace

Shared<KexServiceResult> KexServiceResult::Parse(std::string_view text)
{
    // Tested first because ParseObject would take an empty text for an empty object.
    return !text.empty() && ParseObject(text) ? Make<KexServiceResult>() : nullptr;
}

Shared<KexUDWResult> KexUDWResult::Parse(std::string_view text, std::string_view language)
{
    const std::optional<json::value> reply = ParseObject(text);
    if (!reply)
        return nullptr;
    auto result = Make<KexUDWResult>();
    result->Code = Text(Member(*reply, "Code"));
    result->Url = Text(Member(*reply, "Url"));
    result->Msg = Text(Member(*reply, "Msg"));
    result->data = Text(Member(*reply, "data"));
    result->versionStatus = Text(Member(Member(*reply, "data"), "versionStatus"));
    result->ext = Text(Member(*reply, "ext"));
    // Runs after the fields above, since it reads Code and overwrites Msg.
    ParseGlobalData(Member(*reply, "globalMsg"), language, *result);
    return result;
}

Shared<KexNoticeBoardDataResult> KexNoticeBoardDataResult::Parse(std::string_view text)
{
    const std::optional<json::value> reply = ParseObject(text);
    if (!reply)
        return nullptr;
    auto result = Make<KexNoticeBoardDataResult>();
    result->Code = ParseNumber<int>(Text(Member(*reply, "code"))).value_or(0);
    result->Msg = Text(Member(*reply, "message"));
    result->debug = Text(Member(*reply, "debug"));

    const json::value& data = Member(*reply, "data");
    result->Latest_Stamp = ParseNumber<int>(Text(Member(data, "latest_stamp"))).value_or(0);
    // Text gives "true" for a JSON boolean, so that and a string such as "True" both count.
    result->Lobby = engine::EqualsIgnoringCase(Text(Member(data, "lobby")), "true");
    try {
        engine::ReadJson(Member(data, "front_data"), result->Front_data);
    } catch (const engine::DataError&) {
        // A banner list that cannot be read rejects the whole reply, not just the banners.
        return nullptr;
    }
    return result;
}
