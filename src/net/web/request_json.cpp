/*
 * Writes records as JSON text by walking their type descriptions, so a request needs no
 * serialising code of its own. AddFields() appends name and value pairs to the shared _members
 * string, _AddValue() picks the form by kind and recurses into lists, optionals and records, and
 * _AddText() quotes and escapes strings. Secret fields can be withheld, at every depth.
 */
#include "net/web/request_json.h"

#include "engine/base/text.h"
#include "net/web/secrets.h"

#include <fmt/format.h>

using Kind = engine::TypeInfo::Kind;

void RequestJson::AddFields(const engine::TypeInfo& type, const void* record)
{
    for (const engine::Field& field : type.fields()) {
        // Tests the text gathered so far and not the loop position, so several calls can add
        // fields to one object with the commas still right.
        if (!_members.empty())
            _members += ',';
        _AddText(field.name);
        _members += ':';
        // The field's name is still written; only its value is replaced, and the real one is never
        // read.
        if (_credentials == Credentials::Withheld && Secrets::IsSecretRequestKey(field.name))
            _members += Secrets::kWithheld;
        else
            _AddValue(field.type(), field.In(record));
    }
}

void RequestJson::_AddValue(const engine::TypeInfo& type, const void* value)
{
    switch (type.kind) {
    case Kind::String: _AddText(*static_cast<const std::string*>(value)); break;
    case Kind::Enum: _members += std::to_string(type.LoadSigned(value)); break;
    // JSON has no form for NaN or infinity, so such values are written as 0.
    case Kind::Real: _members += std::isfinite(type.LoadReal(value)) ? type.Print(value) : "0"; break;
    case Kind::Optional:
        if (type.count(value) == 0)
            _members += "null";
        else
            _AddValue(type.element(), type.At(value, 0));
        break;
    case Kind::List:
        _members += '[';
        for (size_t i = 0; i < type.count(value); ++i) {
            _members += i > 0 ? "," : "";
            _AddValue(type.element(), type.At(value, i));
        }
        _members += ']';
        break;
    case Kind::Record: {
        // A separate writer starts with no members, so its first field gets no comma. It is given
        // the same credentials setting, or secrets inside nested records would be written out.
        RequestJson inner(_credentials);
        inner.AddFields(type, value);
        _members += inner.Text();
        break;
    }
    default: _members += type.Print(value); break;
    }
}

void RequestJson::_AddText(std::string_view text)
{
    // The two strings run in parallel: a newline is at index 4 of the first, and index 4 of the
    // second is the letter n. Entries must be added to both at the same place.
    constexpr std::u32string_view kSpecial = U"\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
    constexpr uint32_t kFirstPaired = 0x10000;

    _members += '"';
    for (const char32_t character : engine::DecodeUtf8(text)) {
        const uint32_t code = character;
        // Checked before the printable range, because the quote and the backslash lie within it
        // and would otherwise go out unescaped.
        if (const size_t special = kSpecial.find(character); special != kSpecial.npos) {
            _members += {'\\', kEscapeLetters[special]};
        } else if (code >= ' ' && code <= '~') {
            _members += char(code);
        } else if (code < kFirstPaired) {
            _members += fmt::format("\\u{:04X}", code);
        } else {
            // A UTF-16 surrogate pair.
            const uint32_t bits = code - kFirstPaired;
            _members += fmt::format("\\u{:04X}\\u{:04X}", 0xD800 + (bits >> 10), 0xDC00 + (bits & 0x3FF));
        }
    }
    _members += '"';
}
