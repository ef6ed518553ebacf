/*
 * Moves values between JSON and memory that a TypeInfo describes. Reading starts in ReadJson,
 * whose helper Read switches on the kind and comes back to ReadJson for members and elements. The
 * helpers answer false for a misfit, ReadJson turns that into a DataError, and each ReadMember on
 * the way out puts its name in front. Writing goes the other way: WriteJson builds a tree and
 * Serialize prints it. A read that throws does not undo what it has already stored.
 */
#include "engine/base/json.h"

#include "engine/base/format.h"
#include "engine/base/text.h"

#include <boost/json.hpp>

namespace engine {
namespace {

namespace json = boost::json;
using Kind = TypeInfo::Kind;

/// Reals are printed by us, as short as they can be; the library would write 1.5 as 1.5E0.
void Serialize(const json::value& source, std::string& text)
{
    // The first exchange gives "" and later ones give ",", so no comma leads or trails.
    const char* separator = "";
    if (const json::object* object = source.if_object()) {
        text += '{';
        for (const auto& member : *object) {
            text.append(std::exchange(separator, ",")).append(json::serialize(member.key())).append(":");
            Serialize(member.value(), text);
        }
        text += '}';
    } else if (const json::array* array = source.if_array()) {
        text += '[';
        for (const json::value& element : *array) {
            text += std::exchange(separator, ",");
            Serialize(element, text);
        }
        text += ']';
    } else {
        text += source.is_double() ? FormatValue(source.get_double()) : json::serialize(source);
    }
}

// Null has been dealt with by Read. The checks narrow the source step by step: after strings,
// objects and arrays, a boolean or one of three number forms is left.
bool ReadScalar(const json::value& source, const TypeInfo& type, void* value)
{
    if (const json::string* text = source.if_string()) {
        // Servers send "" for a number or a date that they do not have.
        return (text->empty() && type.kind != Kind::String) || type.Parse(*text, value);
    }
    if (source.is_structured() || type.kind == Kind::Text)
        return false;
    // A text field takes a number or a boolean as it is spelt in JSON: 12 becomes "12" and true
    // becomes "true".
    if (type.kind == Kind::String) {
        auto& text = *static_cast<std::string*>(value);
        text.clear();
        Serialize(source, text);
        return true;
    }
    if (source.is_bool())
        return type.kind != Kind::Real && type.StoreUnsigned(source.get_bool(), value);
    if (type.kind == Kind::Real) {
        type.StoreReal(source.to_number<double>(), value);
        return true;
    }
    // Any number but zero is true, 0.5 included, so this must come before the rounding below.
    if (type.kind == Kind::Bool)
        return type.StoreUnsigned(source.to_number<double>() != 0, value);
    // 1e3 arrives as a double and is stored as 1000. Beyond 2^53 a double no longer tells
    // neighbouring integers apart, so such a number is refused; the limit also keeps the
    // conversion within int64_t.
    if (source.is_double()) {
        constexpr double kLargestExact = 0x1p53;
        const double number = source.get_double();
        return std::abs(number) <= kLargestExact && type.StoreSigned(RoundToInt<int64_t>(number), value);
    }
    return source.is_int64() ? type.StoreSigned(source.get_int64(), value)
                             : type.StoreUnsigned(source.get_uint64(), value);
}

// Nested members build a path: a misfit in b inside a reads "a: b: this string does not fit ...".
void ReadMember(std::string_view name, const json::value& source, const TypeInfo& type, void* value)
{
    try {
        ReadJson(source, type, value);
    } catch (const DataError& error) {
        throw DataError(Format("{0}: {1}", name, error.what()));
    }
}

void ReadRecord(const json::object& source, const FieldList& fields, void* record)
{
    // Members mostly come in the order of the fields, so the next field is tried before searching.
    size_t next = 0;
    for (const auto& member : source) {
        const std::string_view name = member.key();
        const Field* field = next < fields.size() && fields[next].name == name ? &fields[next] : fields.Find(name);
        if (!field)
            continue;
        // With fields a, b, c and members b, c: b is found by searching and sets next to 2, so c
        // matches at once. An unknown member leaves next alone, and the place is kept.
        next = field - &fields[0] + 1;
        ReadMember(name, member.value(), field->type(), field->In(record));
    }
}

bool ReadMap(const json::object& source, const TypeInfo& type, void* map)
{
    // Emptied first, so keys that the source lacks do not survive from the old map.
    type.resize(map, 0);
    for (const auto& member : source) {
        void* entry = type.entry(map, member.key());
        if (!entry)
            return false;
        ReadMember(member.key(), member.value(), type.element(), entry);
    }
    return true;
}

// Returns false when the source does not fit the kind. Null fits every kind, even a reference,
// since it is answered before the switch.
bool Read(const json::value& source, const TypeInfo& type, void* value)
{
    if (source.is_null()) {
        if (type.resize)
            type.resize(value, 0);
        else if (type.kind == Kind::String)
            static_cast<std::string*>(value)->clear();
        return true;
    }
    switch (type.kind) {
    case Kind::Record:
        if (source.is_object())
            ReadRecord(source.get_object(), type.fields(), value);
        return source.is_object();
    case Kind::Optional:
        // A new element: whoever shares the old one keeps it as it was.
        type.resize(value, 0);
        // The element is made before it is read, so "" for an optional number leaves it present
        // with its starting value, while null empties it.
        type.resize(value, 1);
        return Read(source, type.element(), type.at(value, 0));
    case Kind::List: {
        const json::array* array = source.if_array();
        if (!array)
            return false;
        // Going through 0 drops the old elements, so a record in the list does not inherit members
        // from the one that stood there before.
        type.resize(value, 0);
        type.resize(value, array->size());
        // Read through ReadJson, so a misfit names the type of the element and not that of the
        // list. The index is not told.
        for (size_t i = 0; i < array->size(); ++i)
            ReadJson((*array)[i], type.element(), type.at(value, i));
        return true;
    }
    case Kind::Map: return source.is_object() && ReadMap(source.get_object(), type, value);
    case Kind::Reference: return false;
    default: return ReadScalar(source, type, value);
    }
}

} // namespace

void ReadJson(const json::value& json, const TypeInfo& type, void* value)
{
    // The value itself stays out of the message: it may be a secret.
    if (!Read(json, type, value))
        throw DataError(Format("this {0} does not fit {1}", std::string_view{to_string(json.kind())}, type.Name()));
}

// Replaces whatever json held. Enums are written as numbers, and kinds without a case of their own
// as their printed text.
void WriteJson(json::value& json, const TypeInfo& type, const void* value)
{
    switch (type.kind) {
    case Kind::Bool: json = type.LoadUnsigned(value) != 0; break;
    case Kind::Signed:
    case Kind::Enum: json = type.LoadSigned(value); break;
    case Kind::Unsigned: json = type.LoadUnsigned(value); break;
    // Widened directly, 0.1f would come out as 0.10000000149011612. JSON has no number for
    // infinity or NaN, so those are written as text.
    case Kind::Real:
        // Through text, so that 0.1f stays 0.1.
        if (std::isfinite(type.LoadReal(value)))
            json = ParseNumber<double>(type.Print(value)).value_or(0);
        else
            json = type.Print(value);
        break;
    case Kind::Record: {
        json::object& object = json.emplace_object();
        for (const Field& field : type.fields())
            WriteJson(object[field.name], field.type(), field.In(value));
        break;
    }
    case Kind::List: {
        json::array& array = json.emplace_array();
        // Sized before the loop, so the array does not move while references to its elements are
        // being filled.
        array.resize(type.count(value));
        for (size_t i = 0; i < array.size(); ++i)
            WriteJson(array[i], type.element(), type.At(value, i));
        break;
    }
    case Kind::Optional:
        json = nullptr;
        if (type.count(value) > 0)
            WriteJson(json, type.element(), type.At(value, 0));
        break;
    case Kind::Map: {
        json::object& object = json.emplace_object();
        type.forEach(value,
                     [&](const std::string& key, const void* entry) { WriteJson(object[key], type.element(), entry); });
        break;
    }
    default: json = type.Print(value); break;
    }
}

// Malformed text throws before value is touched; a misfit found later may leave it partly filled.
void ReadJsonText(std::string_view text, const TypeInfo& type, void* value)
{
    json::error_code error;
    const json::value json = json::parse(text, error);
    if (error)
        throw DataError("Malformed JSON: " + error.message());
    ReadJson(json, type, value);
}

std::string WriteJsonText(const TypeInfo& type, const void* value)
{
    json::value json;
    WriteJson(json, type, value);
    std::string text;
    Serialize(json, text);
    return text;
}

} // namespace engine
