#pragma once

#include "engine/base/reflection.h"

/// Writes records as the gateway expects them: one JSON object without spaces, in printable ASCII.
class RequestJson {
public:
    enum class Credentials { Written, Withheld };

    explicit RequestJson(Credentials credentials) : _credentials(credentials) {}

    /// Appends the fields of a record to the object.
    void AddFields(const engine::TypeInfo& type, const void* record);
    std::string Text() const { return "{" + _members + "}"; }

private:
    void _AddValue(const engine::TypeInfo& type, const void* value);
    void _AddText(std::string_view text);

    Credentials _credentials;
    std::string _members;
};
