#pragma once

#include "engine/base/reflection.h"

namespace engine {

class Component;
class SceneObject;

/// A value somewhere in a component, with its type.
struct Place {
    const TypeInfo* type = nullptr;
    void* value = nullptr;

    explicit operator bool() const { return type != nullptr; }
};

/// Follows a path such as "slots[2].icon" through the listed fields, making lists as long as it needs.
/// Empty when there is no such field.
Place FollowFieldPath(Component& component, std::string_view path);

/// Goes on from a place that a path led to along the rest of a longer one, which starts with "." or "[".
Place FollowFieldPath(Place from, std::string_view rest);

/// The type that the path would lead to, without touching the component. Null when there is no such field.
const TypeInfo* TypeAtFieldPath(const Component& component, std::string_view path);

/// What a reference of that type should point at to mean `object`: the object itself or the first component that fits.
Object* PickTarget(const TypeInfo& reference, SceneObject& object, const Object* except = nullptr);

} // namespace engine
