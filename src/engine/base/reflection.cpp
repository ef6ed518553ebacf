/*
 * Reads, prints and walks values known only by an untyped pointer and a TypeInfo, so the pointer
 * must really lead to an object of that type. Parse and Print prefer the type's own functions and
 * otherwise choose by kind. Parsed integers pass through StoreSigned or StoreUnsigned, which
 * refuse what does not fit before any byte is written. Parsing containers and walking references
 * both recurse into element types, and the walk also enters the fields of records.
 */
#include "engine/base/reflection.h"

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/base/type_name.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

// Integers of every width are read and written through their low bytes.
static_assert(std::endian::native == std::endian::little);

uint64_t HighestValue(const TypeInfo& type)
{
    if (type.kind == Kind::Bool)
        return 1;
    // Signed kinds, enums among them, give up one more bit: one byte gives 255 unsigned and 127
    // signed.
    return ~uint64_t{0} >> (64 - 8 * type.size + (type.kind == Kind::Unsigned ? 0 : 1));
}

template <class T>
bool Store(const std::optional<T>& parsed, void* value)
{
    if (parsed)
        *static_cast<T*>(value) = *parsed;
    return parsed.has_value();
}

bool ParseElements(const TypeInfo& type, const std::vector<std::string>& texts, void* container)
{
    // Emptied first, so that no element is parsed over an old one. A text that fails therefore
    // still costs the container its former contents.
    type.resize(container, 0);
    type.resize(container, texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!type.element().Parse(texts[i], type.at(container, i)))
            return false;
    }
    return true;
}

} // namespace

const Field* FieldList::Find(std::string_view name) const
{
    for (const Field& field : _fields) {
        if (field.name == name)
            return &field;
    }
    return nullptr;
}

// Takes one name off the front of `names`, so calls must follow the order of the list: "speed_,
// range_" yields "speed" and leaves " range_" for the next call. The offset is measured from
// `_sample`, so `member` must lie inside that object.
void FieldList::_Add(std::string_view& names, const void* member, const TypeInfo& (*type)())
{
    const size_t comma = std::min(names.find(','), names.size());
    std::string_view name = Trim(names.substr(0, comma));
    // The last name has no comma after it; the minimum keeps the cut within the text and leaves it
    // empty.
    names.remove_prefix(std::min(comma + 1, names.size()));
    if (name.ends_with('_'))
        name.remove_suffix(1);
    _fields.push_back({std::string{name}, static_cast<const char*>(member) - static_cast<const char*>(_sample), type});
}

std::string TypeInfo::Name() const
{
    return kind == Kind::List ? "list of " + element().Name() : Replace(FullTypeName(*id), "engine::", "");
}

bool TypeInfo::Parse(std::string_view text, void* value) const
{
    if (parse)
        return parse(text, value);
    switch (kind) {
    case Kind::Bool: return Store(ParseBool(text), value);
    case Kind::Signed: {
        const std::optional<int64_t> number = ParseNumber<int64_t>(text);
        return number && StoreSigned(*number, value);
    }
    case Kind::Unsigned: {
        const std::optional<uint64_t> number = ParseNumber<uint64_t>(text);
        return number && StoreUnsigned(*number, value);
    }
    case Kind::Real:
        return size == sizeof(float) ? Store(ParseNumber<float>(text), value) : Store(ParseNumber<double>(text), value);
    case Kind::String: *static_cast<std::string*>(value) = text; return true;
    case Kind::Enum: {
        const std::optional<int32_t> number = enumeration->Parse(text);
        return number && StoreSigned(*number, value);
    }
    case Kind::List: {
        // Elements that contain spaces, such as vectors, stand between semicolons.
        const bool hasSemicolons = Contains(text, ";");
        // "1 2 3; 4 5 6" makes two elements, but "1 2 3" makes three. A list of one vector needs a
        // closing semicolon, "1 2 3;", whose empty last piece is dropped below.
        std::vector<std::string> texts = hasSemicolons ? Split(text, ';') : Words(text);
        if (hasSemicolons && Trim(texts.back()).empty())
            texts.pop_back();
        for (std::string& each : texts)
            each = std::string{Trim(each)};
        return ParseElements(*this, texts, value);
    }
    case Kind::Optional:
        // Empty text gives no element; any other text is one element as a whole, spaces and
        // semicolons included.
        return ParseElements(*this, std::vector<std::string>(text.empty() ? 0 : 1, std::string{text}), value);
    default: return false;
    }
}

std::string TypeInfo::Print(const void* value) const
{
    if (print)
        return print(value);
    switch (kind) {
    case Kind::Bool: return LoadUnsigned(value) ? "true" : "false";
    case Kind::Signed: return std::to_string(LoadSigned(value));
    case Kind::Unsigned: return std::to_string(LoadUnsigned(value));
    case Kind::Real:
        return size == sizeof(float) ? FormatValue(*static_cast<const float*>(value)) : FormatValue(LoadReal(value));
    case Kind::String: return *static_cast<const std::string*>(value);
    case Kind::Enum: return enumeration->NameOf(static_cast<int32_t>(LoadSigned(value)));
    default: throw std::logic_error(Name() + " has no text form");
    }
}

int64_t TypeInfo::LoadSigned(const void* value) const
{
    const size_t unusedBits = 64 - 8 * size;
    // Moves the value's sign bit to the top and back down, which copies it over the unused bits: a
    // one-byte -1 loads as 255 and comes out as -1.
    return static_cast<int64_t>(LoadUnsigned(value) << unusedBits) >> unusedBits;
}

uint64_t TypeInfo::LoadUnsigned(const void* value) const
{
    // Starts at zero because the copy fills only the low `size` bytes.
    uint64_t number = 0;
    std::memcpy(&number, value, size);
    return number;
}

bool TypeInfo::StoreSigned(int64_t number, void* value) const
{
    if (number >= 0)
        return StoreUnsigned(number, value);
    // ~number is -number - 1, which cannot overflow and compares directly with the highest value:
    // in one byte -128 gives 127 and fits, -129 gives 128 and does not.
    if (kind == Kind::Unsigned || kind == Kind::Bool || static_cast<uint64_t>(~number) > HighestValue(*this))
        return false;
    std::memcpy(value, &number, size);
    return true;
}

bool TypeInfo::StoreUnsigned(uint64_t number, void* value) const
{
    if (number > HighestValue(*this))
        return false;
    std::memcpy(value, &number, size);
    return true;
}

double TypeInfo::LoadReal(const void* value) const
{
    return size == sizeof(float) ? *static_cast<const float*>(value) : *static_cast<const double*>(value);
}

void TypeInfo::StoreReal(double number, void* value) const
{
    if (size == sizeof(float))
        *static_cast<float*>(value) = static_cast<float>(number);
    else
        *static_cast<double*>(value) = number;
}

// Hands `visit` each reference in place, so that it can rebind it.
void ForEachReference(const TypeInfo& type, void* value, const std::function<void(const TypeInfo&, AnyRef&)>& visit)
{
    switch (type.kind) {
    case Kind::Reference: visit(type, *static_cast<AnyRef*>(value)); break;
    case Kind::Record:
        for (const Field& field : type.fields())
            ForEachReference(field.type(), field.In(value), visit);
        break;
    case Kind::List:
    case Kind::Optional:
        for (size_t i = 0; !type.sharesElement && i < type.count(value); ++i)
            ForEachReference(type.element(), type.at(value, i), visit);
        break;
    case Kind::Map:
        type.forEach(value, [&](const std::string&, const void* entry) {
            // The cast lets the visitor change references in a map's values, as it can in lists;
            // the keys are not visited.
            ForEachReference(type.element(), const_cast<void*>(entry), visit);
        });
        break;
    default: break;
    }
}

namespace {

/// `outer` holds the records being looked into, so that a record that lists itself ends the walk.
bool MayHoldReferences(const TypeInfo& type, std::vector<const TypeInfo*>& outer)
{
    switch (type.kind) {
    case Kind::Reference: return true;
    case Kind::Record: {
        // Met again inside itself, a record adds nothing new: its other fields are still being
        // checked by the outer call, which gives the answer.
        if (std::ranges::find(outer, &type) != outer.end())
            return false;
        outer.push_back(&type);
        const bool holds = std::ranges::any_of(
            type.fields(), [&](const Field& field) { return MayHoldReferences(field.type(), outer); });
        // Only enclosing records stay listed, so a type used by two sibling fields is examined
        // both times.
        outer.pop_back();
        return holds;
    }
    case Kind::List:
    case Kind::Optional: return !type.sharesElement && MayHoldReferences(type.element(), outer);
    case Kind::Map: return MayHoldReferences(type.element(), outer);
    default: return false;
    }
}

} // namespace

// Judges by type alone: true does not mean that a given value holds a reference, but false means
// ForEachReference would find none.
bool MayHoldReferences(const TypeInfo& type)
{
    std::vector<const TypeInfo*> outer;
    return MayHoldReferences(type, outer);
}

} // namespace engine
