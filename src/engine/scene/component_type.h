#pragma once

#include "engine/base/any.h"
#include "engine/base/callback.h"
#include "engine/base/reflection.h"

#include <array>
#include <memory>
#include <optional>
#include <typeinfo>

/// Ends the body of a component class: its name, its base, and the fields that templates set and copies keep.
#define ENGINE_COMPONENT(Name, Base, ...)                  \
public:                                                    \
    using RegisteredComponent = Name;                      \
    using BaseComponent = Base;                            \
    static const ::engine::ComponentType& StaticType();    \
                                                           \
protected:                                                 \
    void ListFields(::engine::FieldList& fields) override; \
                                                           \
private:                                                   \
    template <class Visitor>                               \
    void _ListOwnFields(Visitor& visitor)                  \
    {                                                      \
        visitor(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__);  \
    }

/// The same for a class template that components derive from. It needs no ENGINE_REGISTER.
#define ENGINE_COMPONENT_BASE(Base, ...) ENGINE_LIST_FIELDS_AFTER(Base __VA_OPT__(, ) __VA_ARGS__)

/// In the source file, in the class's namespace: makes the component known to templates, with the methods that can be
/// called by name (from `click`, clip events, graphs). Those take one argument or none, and are not overloaded.
#define ENGINE_REGISTER(Name, ...)                                                                           \
    void Name::ListFields(::engine::FieldList& listed)                                                       \
    {                                                                                                        \
        BaseComponent::ListFields(listed);                                                                   \
        _ListOwnFields(listed);                                                                              \
    }                                                                                                        \
    const ::engine::ComponentType& Name::StaticType()                                                        \
    {                                                                                                        \
        static const auto type = ::engine::ComponentType::Of<Name>(                                          \
            #Name, BaseComponent::StaticType(), {ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_METHODS(__VA_ARGS__))}); \
        return type;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const bool kRegistered##Name = ::engine::ComponentType::Register(#Name, &Name::StaticType);

// A loop over up to 64 method names.
#define ENGINE_DETAIL_METHODS(...) __VA_OPT__(ENGINE_DETAIL_METHOD(__VA_ARGS__))
#define ENGINE_DETAIL_METHOD(method, ...)                                            \
    ::engine::Method::Of<RegisteredComponent>(#method, &RegisteredComponent::method) \
        __VA_OPT__(, ENGINE_DETAIL_AGAIN ENGINE_DETAIL_PARENTHESES(__VA_ARGS__))
#define ENGINE_DETAIL_AGAIN() ENGINE_DETAIL_METHOD
#define ENGINE_DETAIL_PARENTHESES ()
#define ENGINE_DETAIL_EXPAND(...) ENGINE_DETAIL_16(ENGINE_DETAIL_16(ENGINE_DETAIL_16(__VA_ARGS__)))
#define ENGINE_DETAIL_16(...) ENGINE_DETAIL_4(ENGINE_DETAIL_4(ENGINE_DETAIL_4(ENGINE_DETAIL_4(__VA_ARGS__))))
#define ENGINE_DETAIL_4(...) ENGINE_DETAIL_1(ENGINE_DETAIL_1(ENGINE_DETAIL_1(ENGINE_DETAIL_1(__VA_ARGS__))))
#define ENGINE_DETAIL_1(...) __VA_ARGS__

namespace engine {

class Component;

namespace detail {
class HookList;
}

/// The hooks that come every frame, and that only the components overriding them pay for.
enum FrameHook { kFirstFrameHook, kFixedStepHook, kFrameHook, kLateFrameHook, kFrameHookCount };

/// A method that can be called by name.
struct Method {
    const char* name;
    detail::FunctionId id;
    void (*call)(Component& component, const Method& method, const Any& argument);

    template <class T, class Pointer>
    static Method Of(const char* name, Pointer pointer);
};

/// What templates and copies need to know about a class of component.
struct ComponentType {
    std::string_view name;
    const ComponentType* base = nullptr;
    std::vector<Method> methods;
    std::array<bool, kFrameHookCount> overrides{};
    /// Whether it overrides a contact hook, so that a contact is worth telling it.
    bool hearsContacts = false;
    /// Whether it overrides OnParentChanged, so that a move of the tree above it is worth telling it.
    bool hearsParentChanges = false;
    /// Which hooks of its own kind it overrides, for a kind of component whose base calls hooks of its own: bits that
    /// the base sets as the class is registered, by a static `NoteHooks<T>(type)`, and reads as it calls them.
    uint8_t kindHooks = 0;
    /// The class that `kindHooks` tells of: a class derived from a registered one without a registration of its own
    /// has the registered one's type, and may override what that one does not.
    const std::type_info* hooksOf = nullptr;
    Component* (*construct)() = nullptr; ///< Null for an abstract class.
    mutable std::optional<FieldList> fields;
    mutable std::optional<std::vector<const Field*>> referenceFields;

    template <class T>
    static ComponentType Of(const char* name, const ComponentType& base, std::vector<Method> methods);
    static bool Register(std::string_view name, const ComponentType& (*type)());
    static const ComponentType* Find(std::string_view name);

    std::unique_ptr<Component> Construct() const;
    /// Whether this class or one of its bases has that name.
    bool IsA(std::string_view className) const;
    /// Whether it is that class or derives from it: a few comparisons of pointers.
    bool Derives(const ComponentType& other) const
    {
        for (const ComponentType* line = this; line; line = line->base)
            if (line == &other)
                return true;
        return false;
    }
    /// With those of its bases. Offsets count from the Component.
    const FieldList& Fields() const;
    /// Those of its fields that may hold a reference, however deep: all that a copy must point into its own tree.
    const std::vector<const Field*>& ReferenceFields() const;
    const Method* FindMethod(std::string_view methodName) const;
};

namespace detail {

/// Text is parsed, numbers are converted, and an object stands for the component of it that is wanted.
void ConvertArgument(const Any& argument, const TypeInfo& type, void* value);

template <class T>
T ArgumentAs(const Any& argument)
{
    if constexpr (std::same_as<T, Any>) {
        return argument;
    } else if constexpr (std::same_as<T, std::string_view>) {
        return argument.Get<std::string>(); // the text lives in the argument for as long as the call
    } else if constexpr (std::is_arithmetic_v<T> || NamedEnum<T> || std::derived_from<T, AnyRef>) {
        if (const T* exact = argument.TryGet<T>())
            return *exact;
        T value{};
        ConvertArgument(argument, TypeOf<T>(), &value);
        return value;
    } else {
        return argument.Get<T>();
    }
}

template <class Result, class Class, class Parameter>
std::remove_cvref_t<Parameter> ParameterOf(Result (Class::*)(Parameter));
template <class Result, class Class, class Parameter>
std::remove_cvref_t<Parameter> ParameterOf(Result (Class::*)(Parameter) const);

template <class T, class Pointer>
auto Invoke(T& target, Pointer method, const Any& argument)
{
    if constexpr (std::is_invocable_v<Pointer, T&>)
        return (target.*method)();
    else
        return (target.*method)(ArgumentAs<decltype(ParameterOf(method))>(argument));
}

} // namespace detail
} // namespace engine
