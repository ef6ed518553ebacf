/*
 * Switches listed objects on and off. A selection ends in _Show, which sets nSelect together with
 * the objects, and OnDeactivate and OnActivate carry the choice across a hiding of the selector.
 */
#include "ui/object_selector.h"

ENGINE_REGISTER(ObjectSelector, NextSelect, Disable);
ENGINE_REGISTER(OffWhileOn);
ENGINE_REGISTER(OnAfterOff);

namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active)
{
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            object->SetActive(active);
    }
}

} // namespace

Ref<SceneObject> ObjectSelector::Select(int index)
{
    // With three objects, 3 and 4 hide them all, while 5 returns null and leaves everything as it
    // was. Negative numbers hide them all too.
    return index > std::ssize(Objs) + 1 ? nullptr : _Show(index);
}

void ObjectSelector::Select(const Ref<SceneObject>& object)
{
    // An object that is not listed gives the list's size as its index, so all are hidden.
    if (object)
        _Show(static_cast<int>(std::ranges::find(Objs, object) - Objs.begin()));
}

void ObjectSelector::NextSelect(bool loop)
{
    const int next = nSelect + 1;
    Select(loop && next >= std::ssize(Objs) ? 0 : next);
}

bool ObjectSelector::IsEnabled(int index) const
{
    return index >= 0 && index < std::ssize(Objs) && Objs[index] && Objs[index]->IsActiveSelf();
}

void ObjectSelector::OnActivate()
{
    if (ignoreEnable)
        return;
    // Kept aside because Disable sets nSelect to -1.
    const int chosen = nSelect;
    Disable();
    Select(chosen);
}

void ObjectSelector::OnDeactivate()
{
    // Reads the choice back from the objects, which may have been switched directly; with none
    // active nSelect stays.
    for (int i = 0; i < std::ssize(Objs); ++i) {
        if (IsEnabled(i)) {
            nSelect = i;
            return;
        }
    }
}

Ref<SceneObject> ObjectSelector::_Show(int index)
{
    const bool isListed = index >= 0 && index < std::ssize(Objs);
    const Ref<SceneObject> chosen = isListed ? Objs[index] : nullptr;
    // Showing none is a choice too, kept for when the selector is shown again.
    nSelect = isListed ? index : -1;
    // One object may stand at several positions.
    for (const Ref<SceneObject>& object : Objs) {
        if (object)
            object->SetActive(object == chosen);
    }
    return chosen;
}

void OffWhileOn::OnActivate()
{
    SetAllActive(offs, false);
}

void OnAfterOff::OnDeactivate()
{
    SetAllActive(ons, true);
}
