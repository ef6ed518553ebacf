#pragma once

#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/shared.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Lists the members of a plain record, once, for text, JSON, binary and templates alike. A member's name on the wire
/// is its name here less a trailing underscore. Nothing is generated until someone asks for TypeOf<Name>().
#define ENGINE_RECORD(Name, ...)                          \
    using ReflectedRecord [[maybe_unused]] = Name;        \
    template <class Visitor>                              \
    void VisitFields(Visitor& visitor)                    \
    {                                                     \
        visitor(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

/// The same for a record that extends another. The fields of the base come first.
#define ENGINE_DERIVED_RECORD(Name, Base, ...)            \
    using ReflectedRecord [[maybe_unused]] = Name;        \
    template <class Visitor>                              \
    void VisitFields(Visitor& visitor)                    \
    {                                                     \
        Base::VisitFields(visitor);                       \
        visitor(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

/// Overrides a class's `ListFields` with the fields of its base and then its own, for the classes whose fields are set
/// by name (components from templates, behaviour nodes from trees). Leaves what follows private.
#define ENGINE_LIST_FIELDS_AFTER(Base, ...)               \
protected:                                                \
    void ListFields(::engine::FieldList& listed) override \
    {                                                     \
        Base::ListFields(listed);                         \
        listed(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);  \
    }                                                     \
                                                          \
private:

namespace engine {

struct TypeInfo;

template <class T>
const TypeInfo& TypeOf();

struct Field {
    std::string name;
    ptrdiff_t offset;
    const TypeInfo& (*type)();

    void* In(void* record) const { return static_cast<char*>(record) + offset; }
    const void* In(const void* record) const { return static_cast<const char*>(record) + offset; }
};

/// The fields of one type, in the order listed. It learns their offsets from a sample of the type.
class FieldList {
public:
    explicit FieldList(const void* sample = nullptr) : _sample{sample} {}

    const Field* Find(std::string_view name) const;
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }
    size_t size() const { return _fields.size(); }
    const Field& operator[](size_t index) const { return _fields[index]; }

    template <class... Members>
    void operator()(std::string_view names, Members&... members)
    {
        (_Add(names, std::addressof(members), &TypeOf<Members>), ...);
    }

private:
    void _Add(std::string_view& names, const void* member, const TypeInfo& (*type)());

    const void* _sample;
    std::vector<Field> _fields;
};

/// What a type is made of, at run time. Readers and writers walk these and so are written once, for all types.
struct TypeInfo {
    enum class Kind {
        Bool,
        Signed,
        Unsigned,
        Real,
        String,
        Enum,
        Text,      ///< Has a ParseText(std::string_view, T&), and to be written a ToText(T), in its namespace.
        Record,    ///< Has an ENGINE_RECORD.
        List,      ///< std::vector.
        Optional,  ///< std::optional or Shared: a list of at most one.
        Map,       ///< OrderedMap or a standard map, with keys that have a text form.
        Reference, ///< Ref or OptionalRef; the value is an AnyRef.
    };
    using EntryVisitor = std::function<void(const std::string& key, const void* value)>;

    Kind kind;
    const std::type_info* id = nullptr;
    size_t size = 0;
    void (*assign)(void* to, const void* from) = nullptr;

    const EnumInfo* enumeration = nullptr;

    bool (*parse)(std::string_view text, void* value) = nullptr; ///< A record may have one too.
    std::string (*print)(const void* value) = nullptr;

    const FieldList& (*fields)() = nullptr;

    const TypeInfo& (*element)() = nullptr;
    size_t (*count)(const void* container) = nullptr;
    void (*resize)(void* container, size_t count) = nullptr; ///< A map can only be emptied.
    void* (*at)(void* container, size_t index) = nullptr;
    void* (*entry)(void* map, std::string_view key) = nullptr; ///< Adds the key; null when it cannot be read.
    void (*forEach)(const void* map, const EntryVisitor& visit) = nullptr;
    bool sharesElement = false; ///< Copies hold the same element.

    bool (*accepts)(Object& target) = nullptr;
    bool mayStayEmpty = false;

    std::string Name() const;
    const void* At(const void* container, size_t index) const { return at(const_cast<void*>(container), index); }

    /// Reads a value from text; a list is read from words. False when the text does not fit the type.
    bool Parse(std::string_view text, void* value) const;
    std::string Print(const void* value) const;

    // For Bool, Signed, Unsigned and Enum. Storing is false, and changes nothing, when the number does not fit.
    int64_t LoadSigned(const void* value) const;
    uint64_t LoadUnsigned(const void* value) const;
    bool StoreSigned(int64_t number, void* value) const;
    bool StoreUnsigned(uint64_t number, void* value) const;
    // For Real.
    double LoadReal(const void* value) const;
    void StoreReal(double number, void* value) const;
};

template <class T>
concept Record = std::same_as<typename T::ReflectedRecord, T>;

template <Record T>
const FieldList& FieldsOf()
{
    static const FieldList fields = [] {
        T sample{};
        FieldList list{&sample};
        sample.VisitFields(list);
        return list;
    }();
    return fields;
}

namespace detail {

template <class T, template <class...> class Template>
constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
constexpr bool kIsA<Template<Args...>, Template> = true;

template <class T>
concept Parsable = requires(std::string_view text, T& value) { ParseText(text, value); };

template <class T>
void DescribeText(TypeInfo& type)
{
    type.parse = [](std::string_view text, void* value) -> bool { return ParseText(text, *static_cast<T*>(value)); };
    if constexpr (requires(const T& value) { ToText(value); })
        type.print = [](const void* value) -> std::string { return ToText(*static_cast<const T*>(value)); };
}

template <class T>
void DescribeList(TypeInfo& type)
{
    static_assert(!std::same_as<typename T::value_type, bool>, "Use std::vector<int>: a packed bool has no address");
    type.kind = TypeInfo::Kind::List;
    type.element = &TypeOf<typename T::value_type>;
    type.count = [](const void* list) { return static_cast<const T*>(list)->size(); };
    type.resize = [](void* list, size_t count) { static_cast<T*>(list)->resize(count); };
    type.at = [](void* list, size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
}

template <class T>
void DescribeOptional(TypeInfo& type)
{
    using Element = std::remove_cvref_t<decltype(*std::declval<T>())>;
    type.kind = TypeInfo::Kind::Optional;
    type.sharesElement = kIsA<T, Shared>;
    type.element = &TypeOf<Element>;
    type.count = [](const void* holder) -> size_t { return *static_cast<const T*>(holder) ? 1 : 0; };
    type.at = [](void* holder, size_t) -> void* { return const_cast<Element*>(&**static_cast<T*>(holder)); };
    type.resize = [](void* holder, size_t count) {
        T& optional = *static_cast<T*>(holder);
        if (count == 0)
            optional = T{};
        else if constexpr (kIsA<T, Shared>)
            optional = optional ? optional : T{Make<Element>()};
        else if (!optional)
            optional = Element{};
    };
}

template <class T>
void DescribeMap(TypeInfo& type)
{
    using Key = typename T::key_type;
    type.kind = TypeInfo::Kind::Map;
    type.element = &TypeOf<typename T::mapped_type>;
    type.count = [](const void* map) { return static_cast<const T*>(map)->size(); };
    type.resize = [](void* map, size_t) { static_cast<T*>(map)->clear(); };
    type.entry = [](void* map, std::string_view text) -> void* {
        Key key{};
        return TypeOf<Key>().Parse(text, &key) ? &(*static_cast<T*>(map))[key] : nullptr;
    };
    type.forEach = [](const void* map, const TypeInfo::EntryVisitor& visit) {
        for (const auto& [key, value] : *static_cast<const T*>(map))
            visit(TypeOf<Key>().Print(&key), &value);
    };
}

template <class T>
void DescribeReference(TypeInfo& type)
{
    using Target = decltype(std::declval<T>().Get());
    type.kind = TypeInfo::Kind::Reference;
    type.accepts = [](Object& target) { return dynamic_cast<Target>(&target) != nullptr; };
    type.mayStayEmpty = kIsA<T, OptionalRef>;
}

template <class T>
TypeInfo Describe()
{
    using Kind = TypeInfo::Kind;
    TypeInfo type{Kind::Text, &typeid(T), sizeof(T)};
    type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };

    if constexpr (Parsable<T>)
        DescribeText<T>(type);

    if constexpr (std::same_as<T, bool>) {
        type.kind = Kind::Bool;
    } else if constexpr (std::integral<T>) {
        type.kind = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
    } else if constexpr (std::floating_point<T>) {
        type.kind = Kind::Real;
    } else if constexpr (std::same_as<T, std::string>) {
        type.kind = Kind::String;
    } else if constexpr (NamedEnum<T>) {
        type.kind = Kind::Enum;
        type.enumeration = &EnumInfoOf<T>();
    } else if constexpr (Record<T>) {
        type.kind = Kind::Record;
        type.fields = &FieldsOf<T>;
    } else if constexpr (Parsable<T>) {
        type.kind = Kind::Text;
    } else if constexpr (kIsA<T, std::vector>) {
        DescribeList<T>(type);
    } else if constexpr (kIsA<T, std::optional> || kIsA<T, Shared>) {
        DescribeOptional<T>(type);
    } else if constexpr (requires { typename T::mapped_type; }) {
        DescribeMap<T>(type);
    } else {
        static_assert(std::derived_from<T, AnyRef>,
                      "A listed field needs an ENGINE_RECORD, an ENGINE_ENUM or a ParseText, and its header included");
        DescribeReference<T>(type);
    }
    return type;
}

} // namespace detail

template <class T>
const TypeInfo& TypeOf()
{
    static const TypeInfo type = detail::Describe<T>();
    return type;
}

/// Calls `visit` for every Ref held in a value, however deep, with the type of that Ref. Shared records are left alone.
void ForEachReference(const TypeInfo& type, void* value, const std::function<void(const TypeInfo&, AnyRef&)>& visit);
/// Whether a value of the type can hold a Ref that `ForEachReference` would visit: numbers, texts and records of them
/// never do, and a walk over them can be left out.
bool MayHoldReferences(const TypeInfo& type);

} // namespace engine
