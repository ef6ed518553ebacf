#pragma once

#include <string_view>

namespace boost::json {
class value;
}

/// Hands the value of a reply key to whoever keeps that data. Throws when the value has the wrong shape.
using ReplyKeyAction = void (*)(const boost::json::value&);

/// Null for a key that only the request itself can know.
ReplyKeyAction FindReplyKey(std::string_view key);
