#pragma once

#include "engine/scene/scene_object.h"

namespace engine {

/// The scene runtime's own access to objects: building trees without running hooks, and then running them.
///
/// Hooks may change anything, so no walk of the tree calls one. A change first settles every flag and notes the
/// components concerned; then each of those that still exists is brought in line with the flags as they are by then.
struct Hierarchy {
    /// The hidden object that holds a scene, or the templates.
    static std::unique_ptr<SceneObject> MakeHolder(std::string name, bool active);
    static SceneObject& HolderOf(SceneObject& object);

    // These run no hooks; Refresh does, afterwards.
    static SceneObject& AddChild(SceneObject& parent, std::string name);
    static Component& Attach(SceneObject& object, const ComponentType& type);
    static SceneObject& Copy(const SceneObject& original, SceneObject& parent);
    static void AdoptChildren(SceneObject& from, SceneObject& to);

    /// Works out what is active from `object` down, and runs the hooks that follow from that.
    static void Refresh(SceneObject& object);
    /// Runs OnParentChanged on the active components at and below `object` that have it, once it has a new parent.
    static void TellParentChanged(SceneObject& object);
    /// Counts a change to the tree at `object` in its tree and shape versions and in those of all above it.
    static void NoteChange(SceneObject* object);
    /// Counts the switching on or off of `object` or of something below it, which leaves the shape as it was.
    static void NoteSwitch(SceneObject* object);
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    static void Renew(SceneObject& object);
    /// Frees objects and components from the graveyard, oldest first, until about `most` of them are freed. A tree
    /// is freed from the top: its children wait in the graveyard, so that a large tree is freed over several calls.
    static void FreeBuried(size_t most);
    static void PrepareKeptCopy(SceneObject& object);
    /// Lists the component as enabled or not as its field says, once a copy or a template has written its fields.
    static void ListEnabled(Component& component);

private:
    /// Each original beside its copy, in the order copied.
    using Copies = std::vector<std::pair<const Object*, Object*>>;

    static void _SettleFlags(SceneObject& object, std::vector<Ref<Component>>& changed);
    static std::unique_ptr<SceneObject> _CopyTree(const SceneObject& original, Copies& copies);
    static bool _SayFarewell(SceneObject& object);
    static void _ExpireTree(SceneObject& object);
    /// Calls `visit` on `object`, its components and everything below them, parents before children.
    template <class Visit>
    static void _ForEachInTree(SceneObject& object, const Visit& visit)
    {
        visit(object);
        for (const SceneObject::Listed& component : object._components)
            visit(component.Get());
        for (const auto& child : object._children)
            _ForEachInTree(*child, visit);
    }
};

} // namespace engine
