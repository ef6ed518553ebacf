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

void _SetDefaultParent(const Ref<Component>& instance, std::string_view name)
{
    if (!instance)
        return Debug::LogErrorFormat("[Singleton] Empty _instance {0}", name);
    SceneObject& object = instance->GetObject();
    if (object.Parent() || object.tag == kParentTag)
        return;
    if (const Ref<SceneObject> parent = engine::World::FindWithTag(kParentTag))
        object.SetParent(parent);
    else
        Debug::Log(kCategory, "Can't find SingletonParent");
}

} // namespace

Ref<Component> SingletonSupport::FindOrCreate(const engine::ComponentType& type, const std::type_info& id)
{
    const std::string name = engine::ShortTypeName(id);
    if (const Ref<Component> existing = FirstOfType(engine::World::FindComponents<Component>(), type)) {
        Debug::LogFormat(kCategory, "Already Available {0}", name);
        return existing;
    }

    Debug::LogFormat(kCategory, "Create Singleton {0}", name);
    const Ref<SceneObject> original = engine::Templates::Find(name);
    const Ref<SceneObject> object = original ? engine::Instantiate(original) : SceneObject::Create({});
    const Ref<Component> instance =
        original ? FirstOfType(object->GetComponents<Component>(), type) : object->AddComponent(type);
    object->name = "(singleton) " + engine::FullTypeName(id);
    _SetDefaultParent(instance, name);
    return instance;
}
