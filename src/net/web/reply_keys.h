#pragma once

#include "engine/base/json.h"

#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace boost::json {
class value;
}

/// Hands the value of a reply key to whoever keeps that data. Throws when the value has the wrong shape.
using ReplyKeyAction = void (*)(const boost::json::value&);

struct ReplyKey {
    std::string_view key;
    ReplyKeyAction action;
};

/// Null for a key that only the request itself can know.
ReplyKeyAction FindReplyKey(std::string_view key);

/// Lets a feature keep the data of its own keys, from its own source:
///
///     [[maybe_unused]] const bool kKeys = AddReplyKeys({{"mailbox", ReplyKeys::Store<MailBox, &MailBox::Mails>}});
///
/// A key that is already taken is a fault of the program, and throws.
bool AddReplyKeys(std::initializer_list<ReplyKey> keys);

namespace ReplyKeys {

/// The whole value or an exception: nothing is ever stored half read.
template <class T>
T Read(const boost::json::value& value)
{
    T result{};
    engine::ReadJson(value, result);
    if constexpr (requires { result.front().Get(); })
        std::erase(result, nullptr);
    return result;
}

/// Replaces one member of a singleton.
template <class Holder, auto member>
void Store(const boost::json::value& value)
{
    auto& target = (*Holder::Instance()).*member;
    target = Read<std::remove_reference_t<decltype(target)>>(value);
}

} // namespace ReplyKeys
