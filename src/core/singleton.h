#pragma once

#include "core/prelude.h"

namespace SingletonSupport {
/// The first active component of that type in the scenes, or else a new one under the persistent parent.
Ref<Component> FindOrCreate(const engine::ComponentType& type, const std::type_info& id);
} // namespace SingletonSupport

/// A manager that is a component: `class CEO : public Singleton<CEO>`. It is made on first use, from the template of
/// its own name when content has one, and lives until a full restart.
template <class T, class Base = Component>
class Singleton : public Base {
public:
    static Ref<T> Instance()
    {
        if (!*_instance)
            *_instance = SingletonSupport::FindOrCreate(T::StaticType(), typeid(T)).template As<T>();
        return *_instance;
    }

    /// The instance if it has been asked for and is still there. For code that runs during a teardown.
    static Ref<T> Existing() { return *_instance; }
    /// The same without a copy of the reference, for a look-up made at every message or hit; none when there is none.
    static T* ExistingObject() { return _instance->Get(); }

protected:
    /// Override it to let go of resources, and call the base.
    virtual void ReleaseInstance() { *_instance = nullptr; }
    void OnDestroy() override { ReleaseInstance(); }

private:
    static inline Global<Ref<T>> _instance;
};

/// A manager that is a plain object. It lives until Clear, restarts included.
template <class T>
class SingletonPlain {
public:
    static Shared<T> Instance()
    {
        if (!*_instance)
            *_instance = Make<T>();
        return *_instance;
    }

    static void Clear() { *_instance = nullptr; }

private:
    static inline Global<Shared<T>> _instance;
};

/// Keeps its object across scene loads, until a full restart destroys it.
class PersistentObjectMarker : public Component {
    void OnCreate() override { GetObject().KeepAcrossScenes(); }

    ENGINE_COMPONENT(PersistentObjectMarker, Component)
};
