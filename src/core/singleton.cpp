/*
 * Finds or makes the component behind each Singleton. FindOrCreate searches the active objects of
 * the scenes first and returns a match untouched. Failing that, it instantiates the template with
 * the type's short name, or adds the component to an empty object, then names the object and puts
 * it under the tagged parent. Singleton::Instance keeps the result, so this runs again only once
 * that reference is empty.
 */
#include "core/singleton.h"

#include "engine/base/type_name.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

ENGINE_REGISTER(PersistentObjectMarker)

namespace {

constexpr std::string_view kCategory = "[Singleton]";
constexpr std::string_view kParentTag = "SingletonParent";

Ref<Component> FirstOfType(const std::vector<Ref<Component>>& components, const engine::ComponentType& type)
{
    const auto found = std::ranges::find_if(components, [&](const auto& each) { return each->Type().IsA(type.name); });
    return found != components.end() ? *found : nullptr;
}

/// The first component of that type at or below `object`, depth first through active children, as the world's
/// look-ups walk: a manager first asked for in a busy battle is found without listing every component there.
Component* FirstBelow(const SceneObject& object, const engine::ComponentType& type)
{
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (Component& component = object.ComponentAt(i); component.Type().Derives(type))
            return &component;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        // Testing the object's own flag is enough, since the roots are tested in FirstInScenes and
        // each level below passes here.
        if (!child.IsActiveSelf())
            continue;
        if (Component* found = FirstBelow(child, type))
            return found;
    }
    return nullptr;
}

Ref<Component> FirstInScenes(const engine::ComponentType& type)
{
    for (const Ref<SceneObject>& root : engine::World::Roots()) {
        if (!root->IsActive())
            continue;
        if (Component* found = FirstBelow(*root, type))
            return found;
    }
    return nullptr;
}

void _SetDefaultParent(const Ref<Component>& instance, std::string_view name)
{
    if (!instance)
        return Debug::LogErrorFormat("[Singleton] Empty _instance {0}", name);
    SceneObject& object = instance->GetObject();
    // An object that already has a parent stays there, and the tag test keeps the parent object
    // from being put under itself.
    if (object.Parent() || object.tag == kParentTag)
        return;
    // Without a tagged object the instance stays a root, with only a log line.
    if (const Ref<SceneObject> parent = engine::World::FindWithTag(kParentTag))
        object.SetParent(parent);
    else
        Debug::Log(kCategory, "Can't find SingletonParent");
}

} // namespace

Ref<Component> SingletonSupport::FindOrCreate(const engine::ComponentType& type, const std::type_info& id)
{
    const std::string name = engine::ShortTypeName(id);
    if (const Ref<Component> existing = FirstInScenes(type)) {
        Debug::LogFormat(kCategory, "Already Available {0}", name);
        return existing;
    }

    Debug::LogFormat(kCategory, "Create Singleton {0}", name);
    const Ref<SceneObject> original = engine::Templates::Find(name);
    const Ref<SceneObject> object = original ? engine::Instantiate(original) : SceneObject::Create({});
    // A template that lacks the component gives null here; _SetDefaultParent logs that and the
    // caller gets the null.
    const Ref<Component> instance =
        original ? FirstOfType(object->GetComponents<Component>(), type) : object->AddComponent(type);
    object->name = "(singleton) " + engine::FullTypeName(id);
    _SetDefaultParent(instance, name);
    return instance;
}
