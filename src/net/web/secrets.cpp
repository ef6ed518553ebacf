/*
 * Takes credentials out of replies in two ways. Withhold edits the raw text and puts kWithheld in
 * place of the values it finds, which also works on broken JSON; Omit parses the reply and drops
 * whole members, and turns to Withhold when parsing fails. Both go by how a key ends, while
 * request keys are compared whole.
 */
#include "net/web/secrets.h"

#include <boost/json.hpp>

namespace Secrets {

namespace {

constexpr std::string_view kRequestKeys[] = {
    "platform_id",  "new_platform_id", "push_token", "phone_data", "auth_code",
    "ios_auth1",    "ios_auth2",       "ios_auth3",  "ios_auth4",  "ios_auth5",
    "receipt_data", "origin_receipt",  "signature",  "adid",       "transaction_id"};

/// Any key that ends so: "new_platform_id" too.
constexpr std::string_view kReplyKeyEnds[] = {"login_key", "platform_id"};
/// Other players' words and names, which the log keeps to itself too: "user_nickname", "family_chat_msg".
constexpr std::string_view kPersonalKeyEnds[] = {"nickname", "chat_msg"};

// Returns text.size() rather than npos when there is no match, which ends the loop in
// WithholdValuesOf. `from` must not exceed the size, or the unsigned subtraction wraps.
size_t Find(std::string_view text, std::string_view part, size_t from)
{
    // Several times as fast as string_view::find on a large reply.
    const void* found = memmem(text.data() + from, text.size() - from, part.data(), part.size());
    return found ? size_t(static_cast<const char*>(found) - text.data()) : text.size();
}

size_t Skip(std::string_view text, std::string_view characters, size_t from)
{
    return std::min(text.find_first_not_of(characters, from), text.size());
}

/// Just past the value that begins at `from`, or the end of a text that breaks off in it.
size_t EndOfValue(std::string_view text, size_t from)
{
    // In {"a":[1,2]},"b" the comma inside the list is met at depth 2 and passed over; the one
    // after the closing brace is met at depth 0, so the result is 11.
    int depth = 0;
    bool quoted = false;
    for (size_t at = from; at < text.size(); ++at) {
        const char c = text[at];
        // Steps over the escaped character too, so an escaped quote does not end the string.
        if (c == '\\')
            ++at;
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '{' || c == '['))
            ++depth;
        else if (!quoted && c == ',' && depth == 0)
            return at;
        else if (!quoted && (c == '}' || c == ']')) {
            if (depth == 0)
                return at;
            --depth;
        }
    }
    return text.size();
}

void WithholdValuesOf(std::string_view key, std::string& text)
{
    for (size_t at = Find(text, key, 0); at < text.size(); at = Find(text, key, at)) {
        // Whatever is left of the closing quote and the colon.
        const size_t afterKey = at + key.size();
        // Backslashes are skipped because JSON may sit inside a string, as in
        // \"login_key\":\"abc\".
        const size_t afterName = Skip(text, "\\", afterKey);
        at = Skip(text, ":= \t\r\n", afterName + (text[afterName] == '"' || text[afterName] == '\''));
        // A key followed directly by some other character, such as a letter, is part of a longer
        // word and is left alone.
        if (at > afterKey && at < text.size())
            text.replace(at, EndOfValue(text, at) - at, kWithheld);
    }
}

/// Whether there were any.
bool EraseSecrets(boost::json::value& value)
{
    bool erased = false;
    if (boost::json::array* array = value.if_array()) {
        // Uses |= and not ||, so the remaining elements are still searched after a hit.
        for (boost::json::value& element : *array)
            erased |= EraseSecrets(element);
    } else if (boost::json::object* object = value.if_object()) {
        boost::json::object kept;
        for (auto& member : *object) {
            const std::string_view key = member.key();
            const bool secret = std::ranges::any_of(kReplyKeyEnds, [&](auto end) { return key.ends_with(end); });
            erased |= secret || EraseSecrets(member.value());
            if (!secret)
                kept[key] = std::move(member.value());
        }
        *object = std::move(kept);
    }
    return erased;
}

} // namespace

bool IsSecretRequestKey(std::string_view key)
{
    return std::ranges::find(kRequestKeys, key) != std::end(kRequestKeys);
}

std::string Withhold(std::string_view reply)
{
    std::string text(reply);
    for (const std::string_view key : kReplyKeyEnds)
        WithholdValuesOf(key, text);
    for (const std::string_view key : kPersonalKeyEnds)
        WithholdValuesOf(key, text);
    return text;
}

std::string Omit(std::string_view reply)
{
    boost::json::error_code malformed;
    boost::json::value tree = boost::json::parse(reply, malformed);
    if (malformed)
        return Withhold(reply);
    // With nothing erased, the original text is returned byte for byte; serializing the tree could
    // change its spacing.
    return EraseSecrets(tree) ? boost::json::serialize(tree) : std::string(reply);
}

} // namespace Secrets
