#pragma once

#include "core/prelude.h"

/// Shows one of several objects and hides the others. Its choice survives being hidden itself.
class ObjectSelector : public Component {
public:
    /// An index outside the list hides them all, unless it is more than one past the end: that changes nothing.
    Ref<SceneObject> Select(int index);
    template <class E>
        requires std::is_enum_v<E>
    Ref<SceneObject> Select(E index)
    {
        return Select(static_cast<int>(index));
    }
    /// Gives a component of the chosen object.
    template <std::derived_from<Component> T>
    Ref<T> Select(int index)
    {
        const Ref<SceneObject> chosen = _Show(index);
        return chosen ? chosen->GetComponent<T>() : nullptr;
    }
    void Select(const Ref<SceneObject>& object);
    void NextSelect(bool loop);
    void Disable() { _Show(-1); }
    bool IsEnabled(int index) const;

    std::vector<Ref<SceneObject>> Objs;
    int nSelect = 0;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    Ref<SceneObject> _Show(int index);

    /// Leaves its objects alone when it is activated.
    bool ignoreEnable = false;

    ENGINE_COMPONENT(ObjectSelector, Component, Objs, nSelect, ignoreEnable)
};

/// Hides objects when it is activated.
class OffWhileOn : public Component {
    void OnActivate() override;

    std::vector<Ref<SceneObject>> offs;

    ENGINE_COMPONENT(OffWhileOn, Component, offs)
};

/// Shows objects when it is deactivated.
class OnAfterOff : public Component {
    void OnDeactivate() override;

    std::vector<Ref<SceneObject>> ons;

    ENGINE_COMPONENT(OnAfterOff, Component, ons)
};
