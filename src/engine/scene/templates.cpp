/*
 * Keeps the definitions by kind and name, and the object trees built from templates by name. Find
 * expands a definition, builds it under the world's inactive templates holder and caches the tree,
 * which Instantiate then copies. Scenes take the same path through ExpandScene and Build but are
 * not cached, so each BuildScene gives a new tree. While a build runs, Find also records the names
 * asked for, and Release spares those trees.
 */
#include "engine/scene/templates.h"

#include "engine/base/format.h"
#include "engine/scene/hierarchy.h"
#include "engine/scene/template_builder.h"
#include "engine/scene/template_expander.h"
#include "engine/scene/world_state.h"

#include <map>
#include <set>
#include <utility>

namespace engine {
namespace {

// `added` is a std::map, whose entries stay in place, so the pointers that Definition gives remain
// valid while more is added. A Ref in `built` may have gone empty, which Find treats as not built.
struct Library {
    std::map<std::pair<std::string, std::string>, XmlElement> added;
    std::unordered_map<std::string, Ref<SceneObject>> built;
    std::set<std::string> referredTo;
    int buildsInProgress = 0;
};

Global<Library> library;
Templates::Source source = nullptr;

/// `root` is new and empty; it does not survive a failure.
void Build(const XmlElement& expanded, SceneObject& root)
{
    // A count and not a flag, because building one template may call Find and so build another
    // inside it.
    ++library->buildsInProgress;
    try {
        BuildTemplate(expanded, root);
        --library->buildsInProgress;
    } catch (...) {
        --library->buildsInProgress;
        root.DestroyNow();
        throw;
    }
}

SceneObject& NewRoot(const std::string& name)
{
    return Hierarchy::AddChild(*detail::TheWorld().templates, name);
}

} // namespace

void Templates::Add(std::string_view document, std::string fileName)
{
    Add(XmlElement::Parse(document, std::move(fileName)));
}

void Templates::Add(const XmlElement& root)
{
    static const std::set<std::string> kKinds{"Template", "Scene", "Fragment",   "Style",
                                              "Define",   "Sound", "Animations", "Layer"};
    if (root.kind == "Templates") {
        for (const XmlElement& child : root.children)
            Add(child);
        return;
    }
    if (!kKinds.contains(root.kind))
        root.source.Fail(Format("<{0}> is not a definition", root.kind));
    // The kind is part of the key, so a Style and a Template may share a name. try_emplace leaves
    // an existing entry as it was, and its source goes into the message.
    const auto [entry, added] = library->added.try_emplace({root.kind, root.Required("name")}, root);
    if (!added)
        root.source.Fail(
            Format("\"{0}\" is already defined at {1}", entry->first.second, entry->second.source.ToString()));
}

Ref<SceneObject> Templates::Find(const std::string& name)
{
    // Noted before the cache is looked at, so that a reference to a tree already built protects it
    // from Release as well.
    if (library->buildsInProgress > 0)
        library->referredTo.insert(name);
    if (const auto cached = library->built.find(name); cached != library->built.end() && cached->second)
        return cached->second;

    const XmlElement* definition = Definition("Template", name);
    if (!definition)
        return {};
    // Expansion comes before NewRoot, so an error in the definition leaves no object behind.
    const XmlElement expanded = ExpandTemplate(*definition);
    SceneObject& root = NewRoot(name);
    // If A refers to B and B to A, the inner Find gets A's unfinished root here instead of
    // building without end.
    library->built[name] = root; // Before it is built, as templates may refer to each other.
    Build(expanded, root);
    return root;
}

Ref<SceneObject> Templates::Instantiate(const std::string& name, const Ref<SceneObject>& parent)
{
    const Ref<SceneObject> original = Find(name);
    if (!original)
        throw DataError(Format("There is no template named \"{0}\"", name));
    return engine::Instantiate(original, parent);
}

void Templates::Release(const std::string& name)
{
    const auto cached = library->built.find(name);
    if (cached == library->built.end() || library->referredTo.contains(name))
        return;
    if (cached->second)
        cached->second->DestroyNow();
    library->built.erase(cached);
}

void Templates::ReleaseAll()
{
    // Must come first: Release keeps a name that is referred to, and the loop below would then
    // never empty the map.
    library->referredTo.clear();
    while (!library->built.empty())
        Release(std::string{library->built.begin()->first});
}

Ref<SceneObject> Templates::BuildScene(const std::string& name)
{
    const std::optional<XmlElement> prepared = PrepareScene(name);
    return prepared ? BuildScene(name, *prepared) : Ref<SceneObject>{};
}

std::optional<XmlElement> Templates::PrepareScene(const std::string& name)
{
    const XmlElement* definition = Definition("Scene", name);
    if (!definition)
        return std::nullopt;
    return ExpandScene(*definition);
}

Ref<SceneObject> Templates::BuildScene(const std::string& name, const XmlElement& prepared)
{
    SceneObject& root = NewRoot(name);
    Build(prepared, root);
    return root;
}

const XmlElement* Templates::Definition(const std::string& kind, const std::string& name)
{
    // An added definition wins over one from the source.
    if (const auto found = library->added.find({kind, name}); found != library->added.end())
        return &found->second;
    return source ? source(kind, name) : nullptr;
}

Templates::Source Templates::SetSource(Source newSource)
{
    return std::exchange(source, newSource);
}

} // namespace engine
