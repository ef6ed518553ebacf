/*
 * Keeps a table from class names to the functions that give their types, and answers for a class
 * what its fields and methods are. Registering stores only the function, so a type need not be
 * built until it is asked for. Field lists are worked out on first use and kept. ConvertArgument
 * fits a loosely typed argument to the parameter of a method called by name.
 */
#include "engine/scene/component_type.h"

#include "engine/base/format.h"
#include "engine/scene/component.h"
#include "engine/scene/field_path.h"

#include <cstdio>
#include <unordered_map>

namespace engine {
namespace {

auto& Registry()
{
    // Being local, the table exists for whichever source file registers first. Its keys are views,
    // so the names must outlive it, as the literals of ENGINE_REGISTER do.
    static std::unordered_map<std::string_view, const ComponentType& (*)()> types;
    return types;
}

template <class... Numbers>
std::optional<std::string> NumberAsText(const Any& argument)
{
    std::optional<std::string> text;
    ((argument.TryGet<Numbers>() ? void(text = FormatValue(argument.Get<Numbers>())) : void()), ...);
    return text;
}

Ref<SceneObject> ObjectIn(const Any& argument)
{
    if (const auto* component = argument.TryGet<Ref<Component>>())
        return (*component)->GetObject();
    const auto* object = argument.TryGet<Ref<SceneObject>>();
    return object ? *object : nullptr;
}

} // namespace

bool ComponentType::Register(std::string_view name, const ComponentType& (*type)())
{
    if (Registry().emplace(name, type).second)
        return true;
    // Registration runs during static initialization, where an exception could not be caught, so a
    // duplicate name is printed and ends the program.
    std::fprintf(stderr, "Two components are named %s\n", std::string{name}.c_str());
    std::abort();
}

const ComponentType* ComponentType::Find(std::string_view name)
{
    const auto found = Registry().find(name);
    return found != Registry().end() ? &found->second() : nullptr;
}

std::unique_ptr<Component> ComponentType::Construct() const
{
    if (!construct)
        throw std::logic_error(Format("The component {0} is abstract", name));
    return std::unique_ptr<Component>{construct()};
}

bool ComponentType::IsA(std::string_view className) const
{
    return name == className || (base && base->IsA(className));
}

const FieldList& ComponentType::Fields() const
{
    if (!fields) {
        // The sample is there only to list the fields from, and is gone afterwards. For an
        // abstract class this throws before fields is filled.
        const std::unique_ptr<Component> sample = Construct();
        sample->ListFields(fields.emplace(sample.get()));
    }
    return *fields;
}

const std::vector<const Field*>& ComponentType::ReferenceFields() const
{
    if (!referenceFields) {
        // These point into the list held by fields, which must therefore not be rebuilt.
        std::vector<const Field*>& listed = referenceFields.emplace();
        for (const Field& field : Fields()) {
            if (MayHoldReferences(field.type()))
                listed.push_back(&field);
        }
    }
    return *referenceFields;
}

const Method* ComponentType::FindMethod(std::string_view methodName) const
{
    // The class's own methods come first, so they hide those of the same name in its bases.
    for (const Method& method : methods) {
        if (methodName == method.name)
            return &method;
    }
    return base ? base->FindMethod(methodName) : nullptr;
}

void detail::ConvertArgument(const Any& argument, const TypeInfo& type, void* value)
{
    if (type.kind == TypeInfo::Kind::Reference) {
        const Ref<SceneObject> object = ObjectIn(argument);
        if (Object* target = object ? PickTarget(type, *object) : nullptr) {
            *static_cast<AnyRef*>(value) = AnyRef{target};
            return;
        }
    } else if (const auto text = NumberAsText<std::string, int, uint32_t, int64_t, uint64_t, float, double>(argument)) {
        // Numbers go by way of text: an int 3 for a float parameter becomes "3" and is parsed as a
        // float.
        if (type.Parse(*text, value))
            return;
    }
    throw std::invalid_argument(Format("Expected {0} but was given {1}", type.Name(), argument.TypeName()));
}

} // namespace engine
