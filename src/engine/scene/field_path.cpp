/*
 * Walks a textual path through reflected types, carrying a type and a value pointer side by side.
 * Follow cuts off a field's name and GoOn consumes the bracketed keys after it, then hands what
 * follows a dot back to Follow. An empty Place from any step ends the walk. With a null record the
 * same walk yields types alone and resizes nothing.
 */
#include "engine/scene/field_path.h"

#include "engine/base/text.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

// Indices 0 to 4095 pass; a larger one ends the path before any list is resized to fit it.
constexpr size_t kLongestList = 4096;

// Each step also works without a value, and then only follows the types.

Place IntoField(const FieldList& fields, void* record, std::string_view name)
{
    const Field* field = fields.Find(name);
    return field ? Place{&field->type(), record ? field->In(record) : nullptr} : Place{};
}

Place IntoElement(Place list, size_t index)
{
    if (list.value && list.type->count(list.value) <= index)
        list.type->resize(list.value, index + 1);
    return {&list.type->element(), list.value ? list.type->at(list.value, index) : nullptr};
}

Place IntoKey(Place container, std::string_view key)
{
    if (container.type->kind == Kind::Map) {
        void* entry = container.value ? container.type->entry(container.value, key) : nullptr;
        // A null entry ends the path only when there is a real map; in a walk by type alone it is
        // expected.
        return container.value && !entry ? Place{} : Place{&container.type->element(), entry};
    }
    const std::optional<size_t> index = ParseNumber<size_t>(key);
    return container.type->kind == Kind::List && index && *index < kLongestList ? IntoElement(container, *index)
                                                                                : Place{};
}

Place Follow(const FieldList& fields, void* record, std::string_view path);

/// `path` is what is left after a field's name: empty, or starting with "[" or ".".
Place GoOn(Place place, std::string_view path)
{
    while (place && path.starts_with('[')) {
        const size_t close = path.find(']');
        if (close == std::string_view::npos)
            return {};
        place = IntoKey(place, path.substr(1, close - 1));
        path.remove_prefix(close + 1);
    }
    if (!place || path.empty())
        return place;

    // Reached only with more path to follow, so a path that ends at an optional yields the
    // optional itself, not filled in.
    if (place.type->kind == Kind::Optional)
        place = IntoElement(place, 0);
    if (place.type->kind != Kind::Record || !path.starts_with('.'))
        return {};
    return Follow(place.type->fields(), place.value, path.substr(1));
}

Place Follow(const FieldList& fields, void* record, std::string_view path)
{
    // For "slots[2].icon" the name is "slots" and GoOn gets "[2].icon"; with neither mark, npos is
    // cut down to the whole length.
    const size_t end = std::min(path.find_first_of(".["), path.size());
    return GoOn(IntoField(fields, record, path.substr(0, end)), path.substr(end));
}

} // namespace

Place FollowFieldPath(Place from, std::string_view rest)
{
    return GoOn(from, rest);
}

Place FollowFieldPath(Component& component, std::string_view path)
{
    return Follow(component.Type().Fields(), &component, path);
}

const TypeInfo* TypeAtFieldPath(const Component& component, std::string_view path)
{
    return Follow(component.Type().Fields(), nullptr, path).type;
}

Object* PickTarget(const TypeInfo& reference, SceneObject& object, const Object* except)
{
    if (reference.accepts(object))
        return &object;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        // Only components are compared with `except`; the object itself has been tried before.
        if (Component& component = object.ComponentAt(i); &component != except && reference.accepts(component))
            return &component;
    }
    return nullptr;
}

} // namespace engine
