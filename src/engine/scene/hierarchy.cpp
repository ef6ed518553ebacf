#include "engine/scene/hierarchy.h"

#include "engine/base/borrowed_list.h"
#include "engine/scene/component.h"
#include "engine/scene/world_state.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <unordered_map>

namespace engine {
namespace {

using detail::TheWorld;

template <class T, class Allocator>
void Bury(std::vector<std::unique_ptr<T>, Allocator>& owners, const T& dead, SceneObject* where)
{
    const auto owner = std::ranges::find(owners, &dead, &std::unique_ptr<T>::get);
    TheWorld().graveyard.push_back(std::move(*owner));
    owners.erase(owner);
    detail::NoteTreeChange(where);
}

/// How a copy writes one field of a component over another's.
struct FieldCopy {
    ptrdiff_t offset;
    void (*assign)(void* to, const void* from);
};

/// The fields of a class of component as a copy writes them, listed once per class: a copy of a template writes
/// thousands of fields, and finding each one's type anew cost more than writing it.
const std::vector<FieldCopy>& FieldCopies(const ComponentType& type)
{
    static thread_local std::unordered_map<const ComponentType*, std::vector<FieldCopy>> tables;
    const auto [table, added] = tables.try_emplace(&type);
    if (added) {
        for (const Field& field : type.Fields())
            table->second.push_back({field.offset, field.type().assign});
    }
    return table->second;
}

/// Objects found by their addresses in open slots, as a copy's originals with their copies: a copy of a screen pairs
/// thousands, and this costs neither a sort nor an allocation.
class AddressTable {
public:
    using Slot = std::pair<const Object*, Object*>;

    /// Empty, with room for `count` before it grows; `slots` keeps its room for the next table.
    AddressTable(std::vector<Slot>& slots, size_t count) : _slots{slots} { _Resize(count); }

    void Add(const Object* key, Object* value)
    {
        if (2 * (_count + 1) > _slots.size())
            _Resize(_count + 1);
        _Put(key, value);
    }

    /// Null for a key never added.
    Object* Find(const Object* key) const
    {
        if (!key)
            return nullptr;
        for (size_t at = _SlotOf(key);; at = (at + 1) & _mask) {
            if (_slots[at].first == key)
                return _slots[at].second;
            if (!_slots[at].first)
                return nullptr;
        }
    }

private:
    static constexpr size_t kSmallest = 16;

    void _Resize(size_t count)
    {
        // At most half full, so that a look rarely goes past its first slot.
        size_t room = kSmallest;
        while (room < 2 * count)
            room *= 2;
        BorrowedList<Slot> borrowed;
        std::vector<Slot>& kept = *borrowed;
        for (const Slot& slot : _slots) {
            if (slot.first)
                kept.push_back(slot);
        }
        _slots.assign(room, {nullptr, nullptr});
        _mask = room - 1;
        _count = 0;
        for (const auto& [key, value] : kept)
            _Put(key, value);
    }

    void _Put(const Object* key, Object* value)
    {
        size_t at = _SlotOf(key);
        while (_slots[at].first && _slots[at].first != key)
            at = (at + 1) & _mask;
        _count += _slots[at].first ? 0 : 1;
        _slots[at] = {key, value};
    }

    size_t _SlotOf(const Object* key) const
    {
        // Objects lie at least 16 bytes apart; the multiplier spreads neighbours over the table.
        constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ULL;
        constexpr int kAlignmentBits = 4;
        constexpr int kKeptBits = 32;
        return static_cast<size_t>(((reinterpret_cast<uintptr_t>(key) >> kAlignmentBits) * kSpread) >> kKeptBits) &
               _mask;
    }

    std::vector<Slot>& _slots;
    size_t _count = 0;
    size_t _mask = 0;
};

} // namespace

std::unique_ptr<SceneObject> Hierarchy::MakeHolder(std::string name, bool active)
{
    std::unique_ptr<SceneObject> holder{new SceneObject};
    holder->name = std::move(name);
    holder->_activeSelf = holder->_active = active;
    return holder;
}

SceneObject& Hierarchy::HolderOf(SceneObject& object)
{
    return object._parent ? HolderOf(*object._parent) : object;
}

SceneObject& Hierarchy::AddChild(SceneObject& parent, std::string name)
{
    SceneObject& child = *parent._children.emplace_back(new SceneObject);
    child.name = std::move(name);
    child.layer = parent.layer;
    child._parent = &parent;
    child._active = parent._active;
    detail::NoteTreeChange(&parent);
    return child;
}

Component& Hierarchy::Attach(SceneObject& object, const ComponentType& type)
{
    Component& component = object._components.emplace_back(type.Construct(), type).Get();
    component._object = &object;
    component._type = &type;
    NoteChange(&object);
    detail::NoteTreeChange(object._parent);
    return component;
}

SceneObject& Hierarchy::Copy(const SceneObject& original, SceneObject& parent)
{
    // A screen's copy pairs thousands of objects and components: lists kept from copy to copy allocate nothing where a
    // map allocated for each, and a table found by address costs no sort.
    BorrowedList<std::pair<const Object*, Object*>> borrowed;
    Copies& copies = *borrowed;
    SceneObject& copy = *parent._children.emplace_back(_CopyTree(original, copies));
    copy._parent = &parent;
    // The one change that the tree around sees: what is within the copy is new to all, laid out whole at its first
    // layout, and noted nowhere else.
    detail::NoteTreeChange(&parent);

    BorrowedList<AddressTable::Slot> slots;
    AddressTable table{*slots, copies.size()};
    for (const auto& [original, copied] : copies)
        table.Add(original, copied);
    const auto remapOne = [&table](AnyRef& reference) {
        if (Object* inner = table.Find(reference.Target()))
            reference = AnyRef{inner};
    };
    const std::function<void(const TypeInfo&, AnyRef&)> remap = [&](const TypeInfo&, AnyRef& reference) {
        remapOne(reference);
    };
    // Remapping runs no hooks, so the gathering's kept list serves, and a copy allocates no list of its own.
    SceneObject::Found& components = SceneObject::_Scratch();
    components.clear();
    copy._Gather(SceneObject::Scope::Below, nullptr, components);
    for (Component* component : components) {
        for (const Field* field : component->Type().ReferenceFields()) {
            // Most are a reference itself, which needs no walk.
            if (const TypeInfo& type = field->type(); type.kind == TypeInfo::Kind::Reference)
                remapOne(*static_cast<AnyRef*>(field->In(component)));
            else
                ForEachReference(type, field->In(component), remap);
        }
    }
    components.clear();
    return copy;
}

std::unique_ptr<SceneObject> Hierarchy::_CopyTree(const SceneObject& original, Copies& copies)
{
    std::unique_ptr<SceneObject> copy{new SceneObject};
    copies.emplace_back(&original, copy.get());
    copy->name = original.name;
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->_activeSelf = original._activeSelf;
    copy->_localPosition = original._localPosition;
    copy->_localRotation = original._localRotation;
    copy->_localScale = original._localScale;

    copy->_components.reserve(original._components.size());
    for (const SceneObject::Listed& source : original._components) {
        // Attached as Attach does, without its notes of a change: the copy is not yet in any tree.
        Component& component = copy->_components.emplace_back(source.Type().Construct(), source.Type()).Get();
        component._object = copy.get();
        component._type = &source.Type();
        copies.emplace_back(&source.Get(), &component);
        char* to = reinterpret_cast<char*>(&component);
        const char* from = reinterpret_cast<const char*>(&source.Get());
        for (const FieldCopy& field : FieldCopies(source.Type()))
            field.assign(to + field.offset, from + field.offset);
        copy->_components.back()._enabled = component._enabled;
    }
    // The room that adding them one by one would have left, in one step.
    if (!original._children.empty())
        copy->_children.reserve(std::bit_ceil(original._children.size()));
    for (const auto& child : original._children)
        copy->_children.emplace_back(_CopyTree(*child, copies))->_parent = copy.get();
    return copy;
}

void Hierarchy::AdoptChildren(SceneObject& from, SceneObject& to)
{
    for (auto& child : std::exchange(from._children, {}))
        to._children.emplace_back(std::move(child))->_parent = &to;
    NoteChange(&from);
    NoteChange(&to);
}

void Hierarchy::TellParentChanged(SceneObject& object)
{
    // Markers and effects are moved about all the time, and rarely carry anyone who hears it: nothing is allocated.
    const SceneObject::Filter hears = [](Component& component) {
        return component.Type().hearsParentChanges && component.IsActiveAndEnabled();
    };
    SceneObject::Found& found = SceneObject::_Scratch();
    found.clear();
    object._Gather(SceneObject::Scope::Below, SceneObject::Match{hears}, found);
    if (found.empty())
        return;
    BorrowedList<Ref<Component>> borrowed;
    std::vector<Ref<Component>>& listeners = *borrowed;
    listeners.assign(found.begin(), found.end());
    found.clear();
    for (const Ref<Component>& listener : listeners) {
        if (!listener || !listener->IsActiveAndEnabled())
            continue;
        try {
            listener->OnParentChanged();
        } catch (...) {
            LogCaughtException("OnParentChanged of " + listener->Describe());
        }
    }
}

void Hierarchy::NoteChange(SceneObject* object)
{
    for (; object; object = object->_parent) {
        ++object->_treeVersion;
        ++object->_shapeVersion;
    }
}

void Hierarchy::NoteSwitch(SceneObject* object)
{
    for (; object; object = object->_parent)
        ++object->_treeVersion;
}

void Hierarchy::Refresh(SceneObject& object)
{
    // What comes, goes or moves has been counted as a change of shape already: this counts the switching.
    NoteSwitch(&object);
    detail::NoteTreeChange(object._parent ? object._parent : &object, detail::TreeChange::Switch);
    // Switching objects on and off, as pools do all the time, then allocates nothing.
    BorrowedList<Ref<Component>> borrowed;
    std::vector<Ref<Component>>& changed = *borrowed;
    if (object._parent) {
        _SettleFlags(object, changed);
    } else {
        for (const auto& child : object._children)
            _SettleFlags(*child, changed);
    }

    for (const Ref<Component>& component : changed) {
        if (component && !component->GetObject()._active)
            component->StopAllRoutines();
    }
    // Every OnCreate comes before any OnActivate, which may then rely on its neighbours being ready.
    for (const Ref<Component>& component : changed) {
        if (component)
            component->_Create();
    }
    for (const Ref<Component>& component : changed) {
        if (component)
            component->_FollowFlags();
    }
}

void Hierarchy::_SettleFlags(SceneObject& object, std::vector<Ref<Component>>& changed)
{
    const bool active = object._activeSelf && !object._dying && object._parent->_active;
    if (std::exchange(object._active, active) == active)
        return;
    for (const SceneObject::Listed& component : object._components)
        changed.emplace_back(component.Get());
    for (const auto& child : object._children)
        _SettleFlags(*child, changed);
}

void Hierarchy::Destroy(SceneObject& object)
{
    if (object.IsExpired() || std::exchange(object._dying, true))
        return;
    object._doomed = true;
    Refresh(object);

    // A hook may add to the dying tree, or destroy one of its ancestors and so finish the job.
    while (!object.IsExpired() && _SayFarewell(object)) {
    }
    if (object.IsExpired())
        return;
    _ExpireTree(object);
    Bury(object._parent->_children, object, object._parent);
    object._parent = nullptr;
}

bool Hierarchy::_SayFarewell(SceneObject& object)
{
    const SceneObject::Filter notYetTold = [](Component& component) { return !component._dying; };
    // Effects and bullets come and go all the time: the lists keep their room.
    SceneObject::Found& found = SceneObject::_Scratch();
    found.clear();
    object._Gather(SceneObject::Scope::Below, notYetTold, found);
    BorrowedList<Ref<Component>> borrowed;
    std::vector<Ref<Component>>& components = *borrowed;
    components.assign(found.begin(), found.end());
    found.clear();
    // Whatever comes into the tree, moves or goes counts in the version: while it stands, every component gathered is
    // still in the tree, and none has joined it untold, so the walks up the tree and a second gathering are spared.
    const uint64_t gathered = TheWorld().hierarchyVersion;
    for (const Ref<Component>& component : components) {
        if (component && (TheWorld().hierarchyVersion == gathered || component->GetObject().IsWithin(object)))
            component->_Die();
    }
    return !components.empty() && TheWorld().hierarchyVersion != gathered;
}

void Hierarchy::FreeBuried(size_t most)
{
    detail::WorldState& world = TheWorld();
    // A destructor may destroy something else, which joins the graveyard behind: hence the indices.
    for (size_t freed = 0; world.firstBuried < world.graveyard.size() && freed < most;) {
        std::unique_ptr<Object> dead = std::move(world.graveyard[world.firstBuried++]);
        if (auto* object = dynamic_cast<SceneObject*>(dead.get())) {
            for (auto& child : object->_children) {
                child->_parent = nullptr;
                world.graveyard.push_back(std::move(child));
            }
            object->_children.clear();
            freed += object->_components.size();
        }
        ++freed;
        dead.reset();
    }
    if (world.firstBuried == world.graveyard.size()) {
        // Keeps its room, so that a frame that destroys something allocates nothing for it.
        world.graveyard.clear();
        world.firstBuried = 0;
    }
}

void Hierarchy::_ExpireTree(SceneObject& object)
{
    _ForEachInTree(object, [](auto& each) { each.Expire(); });
}

void Hierarchy::Renew(SceneObject& object)
{
    _ForEachInTree(object, [](auto& each) { each.Renew(); });
}

void Hierarchy::PrepareKeptCopy(SceneObject& object)
{
    _ForEachInTree(object, [](auto& each) {
        // A reference made and dropped leaves the lifeline that the object keeps for all later ones.
        const AnyRef referred{&each};
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(each)>, Component>)
            each._routineRuns.reserve(1);
    });
}

void Hierarchy::Destroy(Component& component)
{
    if (component._dying)
        return;
    component._Die();
    if (component.IsExpired())
        return;
    component.Expire();
    SceneObject& object = *component._object;
    NoteChange(&object);
    const auto listed =
        std::ranges::find(object._components, &component, [](const SceneObject::Listed& each) { return &each.Get(); });
    TheWorld().graveyard.push_back(std::move(listed->_component));
    object._components.erase(listed);
    detail::NoteTreeChange(object._parent);
}

void Hierarchy::ListEnabled(Component& component)
{
    if (SceneObject::Listed* listed = component._object->_Listing(component))
        listed->_enabled = component._enabled;
}

} // namespace engine
