#pragma once

#include "engine/base/any.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/small_blocks.h"
#include "engine/scene/layer.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Component;
struct ComponentType;

/// An object's layer, read as a `Layer`, which counts its changes: whoever keeps what it found of the objects on some
/// layers, as the physics does, need look at their layers again only once `SceneObject::LayerVersion` has moved.
class ObjectLayer {
public:
    ObjectLayer() = default;
    ObjectLayer(const ObjectLayer&) = default;
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other._layer; }
    ObjectLayer& operator=(Layer layer);

    operator Layer() const { return _layer; }
    const std::string& Name() const { return _layer.Name(); }
    uint64_t Bit() const { return _layer.Bit(); }
    int Number() const { return _layer.Number(); }
    bool operator==(Layer other) const { return _layer == other; }

private:
    Layer _layer;
};

/// A node of the scene: a name, a transform, ordered children and components. The scene owns it; hold a Ref.
class SceneObject final : public Object {
public:
    enum class Keep { WorldPlacement, LocalPlacement };

    /// A new, active, empty object under `parent`, whose layer it takes, or at the top of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = {});
    ~SceneObject() override;

    // Walks of a tree read its objects one after another, so those made together, as a copied template's are, lie
    // together.
    static void* operator new(std::size_t size) { return detail::TakePackedBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::GivePackedBlock(block, size); }

    // `name`, `tag` and `layer` are declared with the private members, among which they are laid by how walks read
    // them.

    /// The names from the top of its scene down, between slashes.
    std::string Path() const;
    std::string Describe() const override { return Path(); }
    void SetLayerOfAll(Layer newLayer);

    /// Runs the hooks of every component that this changes before it returns.
    void SetActive(bool active);
    /// Its own flag.
    bool IsActiveSelf() const { return _activeSelf; }
    /// Its own flag and those of all its ancestors. A template is never active.
    bool IsActive() const { return _active; }

    /// Destroys it, with all below it, at the end of the frame (in which the delay runs out).
    void Destroy(float delay = 0);
    /// Destroys it inside the call. Its memory lasts until the frame ends, so a component may destroy its own object.
    void DestroyNow();
    /// True from the call to Destroy on, also for everything below.
    bool IsDoomed() const;
    /// Moves it to the top of the scene that no load replaces.
    void KeepAcrossScenes();

    // Hierarchy

    Ref<SceneObject> Parent() const;
    /// The same without making a reference, for walks up the tree that run all the time.
    SceneObject* ParentObject() const { return _parent && _parent->_parent ? _parent : nullptr; }
    Ref<SceneObject> Root();
    /// An empty parent means the top of its scene. Making an object its own ancestor throws.
    void SetParent(const Ref<SceneObject>& parent, Keep keep = Keep::WorldPlacement);
    /// Also true for the object itself.
    bool IsWithin(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const { return *_children.at(index); }
    /// A copy of the list, safe to walk while the hierarchy changes.
    std::vector<Ref<SceneObject>> Children() const;
    int SiblingIndex() const;
    /// Clamped, so a large index means last.
    void SetSiblingIndex(int index);

    /// Follows a path such as "Body/Door" or "../Title", through inactive objects too.
    Ref<SceneObject> Find(std::string_view path);
    /// The first object of that name anywhere below.
    Ref<SceneObject> FindDescendant(std::string_view descendantName) const;

    // Components. T may be any base class or interface; the first match is in tree order, the object's own first.

    template <class T>
    Ref<T> AddComponent()
    {
        static_assert(std::same_as<typename T::RegisteredComponent, T>, "The class needs its own ENGINE_COMPONENT");
        return static_cast<T*>(AddComponent(T::StaticType()).Target());
    }
    Ref<Component> AddComponent(const ComponentType& type);

    template <class T>
    Ref<T> GetComponent() const
    {
        return _As<T>(_First(Scope::Own, _Wanted<T>()));
    }
    template <class T>
    Ref<T> GetOrAddComponent()
    {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }
    /// Without `includeInactive` it skips descendants whose own flag, or one on the way down to them, is off.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const
    {
        return _As<T>(_First(includeInactive ? Scope::Below : Scope::ActiveBelow, _Wanted<T>()));
    }
    template <class T>
    Ref<T> GetComponentInParent() const
    {
        return _As<T>(_First(Scope::Above, _Wanted<T>()));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        return _AllOf<T>(_Gather(Scope::Own, _Wanted<T>()));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const
    {
        return _AllOf<T>(_Gather(includeInactive ? Scope::Below : Scope::ActiveBelow, _Wanted<T>()));
    }
    // The same into a list that keeps its room, for callers that ask again and again.
    template <class T>
    void GetComponents(std::vector<Ref<T>>& into) const
    {
        _Fill(into, Scope::Own);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& into, bool includeInactive = false) const
    {
        _Fill(into, includeInactive ? Scope::Below : Scope::ActiveBelow);
    }

    /// A component as its object lists it, with its type and whether it is enabled, so that a walk over the lists, as
    /// a look-up by type or the scene's hash makes, reaches only the components it wants.
    class Listed {
    public:
        Component& Get() const { return *_component; }
        const ComponentType& Type() const { return *_type; }
        bool IsEnabled() const { return _enabled; }

        Listed(std::unique_ptr<Component> component, const ComponentType& type);

    private:
        friend class Component;
        friend struct Hierarchy;

        std::unique_ptr<Component> _component;
        const ComponentType* _type;
        bool _enabled = true;
    };

    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& ComponentAt(int index) const { return _components.at(index).Get(); }
    std::span<const Listed> ListedComponents() const { return {_components.data(), _components.size()}; }

    /// Calls a registered method on each of its components that has one. False when none has.
    bool Send(std::string_view method, const Any& argument = {});
    /// The same for the components of all active objects below as well.
    bool Broadcast(std::string_view method, const Any& argument = {});

    // Transform

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    /// No offset, no rotation, a scale of one.
    void ResetLocalTransform();

    /// Added to the local position by whoever lays the object out, so that animating the one never fights the other.
    Vec2 LayoutOffset() const { return _layoutOffset; }
    void SetLayoutOffset(Vec2 offset);

    Vec3 Position() const { return Vec3{LocalToWorld()[3]}; }
    Quat Rotation() const;
    /// Exact unless a rotated object sits under an unevenly scaled one.
    Vec3 Scale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 point, Vec3 up = kUp) { SetRotation(LookRotation(point - Position(), up)); }

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    const Mat4& LocalToWorld() const;
    Vec3 ToWorld(Vec3 localPoint) const { return Vec3{LocalToWorld() * Vec4{localPoint, 1}}; }
    /// Gives the origin when the object is scaled to nothing.
    Vec3 ToLocal(Vec3 worldPoint) const;
    /// Changes whenever any object is moved, turned or scaled, or goes with a parent that is.
    static uint64_t TransformVersion();
    /// Changes whenever any object's layer is set to another.
    static uint64_t LayerVersion();
    /// Grows whenever its own position, rotation, scale or parent changes, past every value it or any other object had:
    /// where an object lies within an ancestor changed only if this grew for one of the objects between them.
    uint64_t LocalVersion() const { return _localVersion; }
    /// Changes whenever an object at or below this one comes or goes, moves among its siblings, is switched on or off
    /// itself, or gains or loses a component: what a look-up below it found stands until then.
    uint64_t TreeVersion() const { return _treeVersion; }
    /// Changes as TreeVersion does, but not when an object is switched on or off: what a look-up below it found among
    /// inactive objects too stands until then.
    uint64_t ShapeVersion() const { return _shapeVersion; }

    /// For a module that keeps its own copy of where some objects are, as the physics does: a number of its choosing
    /// (0 for none), which `TakeMoves` hands back whenever the object's place in the world may have changed, so that
    /// the copy is brought up to date from what moved rather than by looking at every object it keeps.
    void SetMoveNote(uint32_t note);
    uint32_t MoveNote() const { return _moveNote; }
    /// Appends the notes of the objects whose place in the world may have changed since the last call, an object more
    /// than once if it moved again after its matrix was read. False when too many came to keep, in which case any
    /// noted object may have moved.
    static bool TakeMoves(std::vector<uint32_t>& into);

private:
    friend class Component;
    friend struct Hierarchy;
    friend struct World;

    enum class Scope { Own, Above, Below, ActiveBelow };
    using Filter = bool (*)(Component&);
    using Found = std::vector<Component*>;

    /// What a look-up wants. A class with its own ENGINE_COMPONENT is found by its type's line of bases, which costs a
    /// few comparisons of pointers; any other class, such as an interface, by the filter; with neither, every one.
    struct Match {
        Match(Filter filter = nullptr) : filter{filter} {}
        explicit Match(const ComponentType& type) : type{&type} {}

        bool operator()(const Listed& component) const;

        const ComponentType* type = nullptr;
        Filter filter = nullptr;
    };

    SceneObject() = default;

    /// Where `component` is listed, or null once it is no longer.
    Listed* _Listing(const Component& component);

    template <class T>
    static constexpr bool kRegistered = requires { requires std::same_as<typename T::RegisteredComponent, T>; };

    template <class T>
    static bool _Is(Component& component)
    {
        return dynamic_cast<T*>(&component) != nullptr;
    }
    template <class T>
    static Match _Wanted()
    {
        if constexpr (kRegistered<T>)
            return Match{T::StaticType()};
        else
            return &_Is<T>;
    }
    /// A component that `_Wanted<T>` matched, as a T. `Base` is only there to wait for Component's definition.
    template <class T, class Base = Component>
    static T* _As(Base* component)
    {
        if constexpr (kRegistered<T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
    template <class T>
    static std::vector<Ref<T>> _AllOf(const Found& found)
    {
        std::vector<Ref<T>> all;
        all.reserve(found.size());
        for (Component* component : found)
            all.emplace_back(_As<T>(component));
        return all;
    }

    template <class T>
    void _Fill(std::vector<Ref<T>>& into, Scope scope) const
    {
        Found& found = _Scratch();
        found.clear();
        _Gather(scope, _Wanted<T>(), found);
        into.clear();
        for (Component* component : found)
            into.emplace_back(_As<T>(component));
        found.clear();
    }
    /// A list for one gathering at a time that keeps its room. Gathering runs no hooks, so no two overlap.
    static Found& _Scratch();
    Found _Gather(Scope scope, Match match) const;
    void _Gather(Scope scope, Match match, Found& found) const;
    /// The first that `_Gather` would give, found without making the list, or null.
    Component* _First(Scope scope, Match match) const;
    bool _Send(Scope scope, std::string_view method, const Any& argument);
    void _MoveTo(SceneObject& parent, Keep keep);
    void _InvalidateMatrix();
    /// Its own placement changed: the matrix goes stale and the local version grows.
    void _LocalChanged();
    /// Works the matrix in the world out again when it is stale.
    void _Place() const;
    /// Works the rotation and scale in the world out again when they are stale, and the matrix first when it is.
    void _Turn() const;

    // What of an object's placement in the world is to be worked out again. Most matrices are asked for by walks that
    // never ask for a rotation or a scale, so those are worked out only when asked. A stale matrix means a stale turn
    // too, and whatever is stale of an object is stale of everything below it.
    static constexpr uint8_t kStaleMatrix = 1;
    static constexpr uint8_t kStaleTurn = 2;
    static constexpr uint8_t kStaleAll = kStaleMatrix | kStaleTurn;

    // Laid by how the walks read them, in lines of 64 bytes from the start of an object, which the packed blocks that
    // objects take keep at the start of a pair of lines: going down the tree (children, components), then an object's
    // own flags and placement, then its name and the placement in the world that a matrix's working out reads of its
    // parent, then the matrix. The base class takes the first 16 bytes.

    /// From the blocks kept for reuse, so that an object that gathers more children than it ever had, as pooled copies
    /// come and go under it, takes a block that another list gave back.
    std::vector<std::unique_ptr<SceneObject>, detail::BlockAllocator<std::unique_ptr<SceneObject>>> _children;
    /// The same: a screen's copy makes thousands of these lists, and a closed screen's give them back.
    std::vector<Listed, detail::BlockAllocator<Listed>> _components;

    SceneObject* _parent = nullptr; ///< Null only for the hidden object that holds a scene.
    uint32_t _moveNote = 0;
    mutable uint8_t _stale = kStaleAll;
    bool _activeSelf = true;
    bool _active = false;

public:
    ObjectLayer layer;

private:
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1};
    Vec2 _layoutOffset{};

public:
    std::string name;

private:
    /// Worked out when first asked for after a move, so that asking again costs nothing.
    mutable Quat _worldRotation{};
    mutable Vec3 _worldScale{1};
    mutable bool _inverseStale = true;
    mutable bool _invertible = true;
    bool _doomed = false;
    bool _dying = false;
    mutable Mat4 _localToWorld{1};

public:
    std::string tag;

private:
    uint64_t _treeVersion = 0;
    uint64_t _shapeVersion = 0;
    uint64_t _localVersion = 0;
    /// The inverse, for placing points in the object's space, worked out when first asked after the matrix.
    mutable Mat4 _worldToLocal{1};
    /// Makes the object whole pairs of lines long, so that the next one carved after it starts at a pair too.
    [[maybe_unused]] std::array<std::byte, 8> _toWholeLines{};
};

/// A deep copy of a template or of a live object, with its local placement, under `parent` or at the top of the active
/// scene. Listed fields are copied, and references into the original are turned to the copy.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent = {});

/// Gives the object, its components and everything under it new identities, for a pool that hands out a kept object
/// again as a new one: every reference made before reads as empty, exactly as after a destruction, and callbacks owned
/// by the old identities are skipped. The objects themselves, their places and their fields are untouched.
void Renew(SceneObject& object);

} // namespace engine
