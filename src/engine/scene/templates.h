#pragma once

#include "engine/base/event.h"
#include "engine/base/xml.h"
#include "engine/scene/scene_object.h"

#include <optional>

namespace engine {

/// The library of what `<Templates>` files define: templates, scenes, fragments, styles and named values.
/// docs/templates.md describes the language. Whatever is broken throws a DataError with file, line and name.
struct Templates {
    /// Adds the definitions of one document. Content does this by itself; tests and tools call it.
    static void Add(std::string_view document, std::string fileName = "inline");
    static void Add(const XmlElement& root);

    /// The template as a tree of objects that is never active, to be copied with Instantiate. Empty when there is none.
    static Ref<SceneObject> Find(const std::string& name);
    /// Copies a template that must exist.
    static Ref<SceneObject> Instantiate(const std::string& name, const Ref<SceneObject>& parent = {});
    /// Frees the tree, unless another template refers to it. The next Find builds it again.
    static void Release(const std::string& name);
    /// Frees every tree, for when the content may have changed.
    static void ReleaseAll();

    /// A new inactive object whose children are the scene's. Empty when there is no such scene.
    static Ref<SceneObject> BuildScene(const std::string& name);
    /// The scene's definition with its templates, fragments and values filled in: all of BuildScene that makes no
    /// object, so that it can be done a frame ahead. None when there is no such scene.
    static std::optional<XmlElement> PrepareScene(const std::string& name);
    /// BuildScene from what PrepareScene gave.
    static Ref<SceneObject> BuildScene(const std::string& name, const XmlElement& prepared);

    /// `kind` is the element that defines it. Null when there is none.
    static const XmlElement* Definition(const std::string& kind, const std::string& name);

    /// Asked for a definition that has not been added. It outlasts a reset of the world.
    using Source = const XmlElement* (*)(const std::string& kind, const std::string& name);
    /// Gives the one that it replaces.
    static Source SetSource(Source source);
};

} // namespace engine
