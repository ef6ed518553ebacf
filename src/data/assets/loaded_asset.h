#pragma once

#include "data/assets/prepare_asset.h"

#include <typeindex>

namespace engine {
class Bundle;
}

/// How a T is handed out: a template (asked for as SceneObject, or as a component of its root) by Ref, anything else
/// as a Shared.
template <class T>
using Loaded = std::conditional_t<std::derived_from<T, engine::Object>, Ref<T>, Shared<T>>;

/// A loaded asset of any type, or nothing.
struct AnyAsset {
    Ref<SceneObject> tree;
    std::shared_ptr<void> record;
    std::type_index recordType = typeid(void);

    /// What to ask the loader for.
    template <class T>
    static const std::type_info& TypeFor()
    {
        return std::derived_from<T, engine::Object> ? typeid(SceneObject) : typeid(T);
    }

    explicit operator bool() const { return tree || record; }

    /// Empty when it is of another type.
    template <class T>
    Loaded<T> As() const
    {
        if constexpr (std::same_as<T, SceneObject>)
            return tree;
        else if constexpr (std::derived_from<T, Component>)
            return tree ? tree->GetComponent<T>() : nullptr;
        else
            return recordType == typeid(T) ? Shared<T>{std::static_pointer_cast<T>(record)} : nullptr;
    }
};

struct LoadedAssetBundle {
    /// Empty when the file did not open.
    Shared<engine::Bundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

struct LoadedAssetObject {
    LoadedAssetType LoadedObjectType;
    /// Empty when the bundle did not hold it.
    AnyAsset LoadedObject;
};
