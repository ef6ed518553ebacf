#include "engine/scene/scene_object.h"

#include "engine/base/borrowed_list.h"
#include "engine/base/matrix_product.h"
#include "engine/scene/component.h"
#include "engine/scene/hierarchy.h"
#include "engine/scene/world_state.h"

#include <algorithm>
#include <cstring>

namespace engine {

using detail::TheWorld;

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent)
{
    return Hierarchy::AddChild(parent ? *parent : TheWorld().ActiveScene(), std::move(name));
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent)
{
    const Ref<SceneObject> copy = Hierarchy::Copy(*original, parent ? *parent : TheWorld().ActiveScene());
    Hierarchy::Refresh(*copy);
    return copy;
}

void Renew(SceneObject& object)
{
    Hierarchy::Renew(object);
}

SceneObject::~SceneObject() = default;

static_assert(sizeof(SceneObject) % 128 == 0, "an object takes whole pairs of lines, as its members' order counts on");

std::string SceneObject::Path() const
{
    return Parent() ? _parent->Path() + "/" + name : name;
}

void SceneObject::SetLayerOfAll(Layer newLayer)
{
    layer = newLayer;
    for (const auto& child : _children)
        child->SetLayerOfAll(newLayer);
}

void SceneObject::SetActive(bool active)
{
    if (std::exchange(_activeSelf, active) != active && !IsExpired())
        Hierarchy::Refresh(*this);
}

void SceneObject::Destroy(float delay)
{
    _doomed = _doomed || delay <= 0;
    TheWorld().doomed.push_back({*this, TheWorld().clocks.now + delay});
}

void SceneObject::DestroyNow()
{
    Hierarchy::Destroy(*this);
}

bool SceneObject::IsDoomed() const
{
    return _doomed || (_parent && _parent->IsDoomed());
}

void SceneObject::KeepAcrossScenes()
{
    _MoveTo(*TheWorld().kept, Keep::WorldPlacement);
}

Ref<SceneObject> SceneObject::Parent() const
{
    return _parent && _parent->_parent ? _parent : nullptr;
}

Ref<SceneObject> SceneObject::Root()
{
    return Parent() ? _parent->Root() : this;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent, Keep keep)
{
    if (parent && parent->IsWithin(*this))
        throw std::invalid_argument(Path() + " cannot become its own ancestor");
    _MoveTo(parent ? *parent : Hierarchy::HolderOf(*this), keep);
}

void SceneObject::_MoveTo(SceneObject& parent, Keep keep)
{
    if (&parent == _parent || IsExpired())
        return;
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = Scale();

    detail::NoteTreeChange(_parent);
    const auto self = _parent->_children.begin() + SiblingIndex();
    parent._children.push_back(std::move(*self));
    _parent->_children.erase(self);
    _parent = &parent;
    _LocalChanged();

    if (keep == Keep::WorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 inherited = parent.Scale();
        for (int axis = 0; axis < 3; ++axis)
            _localScale[axis] = inherited[axis] != 0 ? scale[axis] / inherited[axis] : _localScale[axis];
        _LocalChanged();
    }
    Hierarchy::Refresh(*this);
    if (!IsExpired())
        Hierarchy::TellParentChanged(*this);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const
{
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const
{
    std::vector<Ref<SceneObject>> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.emplace_back(*child);
    return children;
}

int SceneObject::SiblingIndex() const
{
    if (!_parent)
        return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    if (!_parent)
        return;
    const auto from = _parent->_children.begin() + SiblingIndex();
    const auto to = _parent->_children.begin() + std::clamp(index, 0, _parent->ChildCount() - 1);
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    detail::NoteTreeChange(_parent);
}

Ref<SceneObject> SceneObject::Find(std::string_view path)
{
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const auto goOn = [&](const Ref<SceneObject>& next) {
        return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
    };

    if (step == "." || step == "..")
        return goOn(step == "." ? this : Parent());
    for (const auto& child : _children) {
        if (const Ref<SceneObject> found = child->name == step ? goOn(*child) : nullptr)
            return found;
    }
    return {};
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view descendantName) const
{
    for (const auto& child : _children) {
        if (const Ref<SceneObject> found =
                child->name == descendantName ? *child : child->FindDescendant(descendantName))
            return found;
    }
    return {};
}

Ref<Component> SceneObject::AddComponent(const ComponentType& type)
{
    Component& component = Hierarchy::Attach(*this, type);
    if (IsExpired())
        component.Expire();
    component._FollowFlags();
    return component;
}

bool SceneObject::Match::operator()(const Listed& component) const
{
    if (type)
        return component.Type().Derives(*type);
    return !filter || filter(component.Get());
}

SceneObject::Listed::Listed(std::unique_ptr<Component> component, const ComponentType& type)
    : _component{std::move(component)}, _type{&type}
{
}

SceneObject::Listed* SceneObject::_Listing(const Component& component)
{
    for (Listed& listed : _components) {
        if (&listed.Get() == &component)
            return &listed;
    }
    return nullptr;
}

SceneObject::Found& SceneObject::_Scratch()
{
    static thread_local Found scratch;
    return scratch;
}

SceneObject::Found SceneObject::_Gather(Scope scope, Match match) const
{
    Found found;
    _Gather(scope, match, found);
    return found;
}

void SceneObject::_Gather(Scope scope, Match match, Found& found) const
{
    for (const Listed& component : _components) {
        if (match(component))
            found.push_back(&component.Get());
    }
    if (scope == Scope::Above && _parent)
        _parent->_Gather(scope, match, found);
    if (scope != Scope::Below && scope != Scope::ActiveBelow)
        return;
    for (const auto& child : _children) {
        if (scope == Scope::Below || child->_activeSelf)
            child->_Gather(scope, match, found);
    }
}

Component* SceneObject::_First(Scope scope, Match match) const
{
    for (const Listed& component : _components) {
        if (match(component))
            return &component.Get();
    }
    if (scope == Scope::Above)
        return _parent ? _parent->_First(scope, match) : nullptr;
    if (scope != Scope::Below && scope != Scope::ActiveBelow)
        return nullptr;
    for (const auto& child : _children) {
        if (scope == Scope::Below || child->_activeSelf) {
            if (Component* found = child->_First(scope, match))
                return found;
        }
    }
    return nullptr;
}

bool SceneObject::Send(std::string_view method, const Any& argument)
{
    return _Send(Scope::Own, method, argument);
}

bool SceneObject::Broadcast(std::string_view method, const Any& argument)
{
    return _Send(Scope::ActiveBelow, method, argument);
}

bool SceneObject::_Send(Scope scope, std::string_view method, const Any& argument)
{
    // Held by reference, since a receiver may destroy the others, in a borrowed list, since it may send in turn.
    BorrowedList<Ref<Component>> receivers;
    Found& found = _Scratch();
    found.clear();
    _Gather(scope, nullptr, found);
    receivers->assign(found.begin(), found.end());
    found.clear();
    bool received = false;
    for (const Ref<Component>& component : receivers)
        received |= component && component->CallByName(method, argument);
    return received;
}

namespace {

/// The same bits: a move to where an object already is changes nothing, while 0 and -0, which compare equal, differ.
template <class T>
bool Unchanged(const T& before, const T& after)
{
    return std::memcmp(&before, &after, sizeof(T)) == 0; // NOLINT(bugprone-suspicious-memory-comparison)
}

} // namespace

void SceneObject::SetLocalPosition(Vec3 position)
{
    if (Unchanged(_localPosition, position))
        return;
    _localPosition = position;
    _LocalChanged();
}

void SceneObject::SetLocalRotation(Quat rotation)
{
    if (Unchanged(_localRotation, rotation))
        return;
    _localRotation = rotation;
    _LocalChanged();
}

void SceneObject::SetLocalScale(Vec3 scale)
{
    if (Unchanged(_localScale, scale))
        return;
    _localScale = scale;
    _LocalChanged();
}

void SceneObject::ResetLocalTransform()
{
    SetLocalPosition({});
    SetLocalRotation({});
    SetLocalScale(Vec3{1});
}

void SceneObject::SetLayoutOffset(Vec2 offset)
{
    if (std::exchange(_layoutOffset, offset) != offset)
        _LocalChanged();
}

Quat SceneObject::Rotation() const
{
    if (_stale & kStaleTurn)
        _Turn();
    return _worldRotation;
}

Vec3 SceneObject::Scale() const
{
    if (_stale & kStaleTurn)
        _Turn();
    return _worldScale;
}

void SceneObject::SetPosition(Vec3 position)
{
    SetLocalPosition((_parent ? _parent->ToLocal(position) : position) - Vec3{_layoutOffset, 0});
}

void SceneObject::SetRotation(Quat rotation)
{
    SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

const Mat4& SceneObject::LocalToWorld() const
{
    if (_stale & kStaleMatrix)
        _Place();
    return _localToWorld;
}

void SceneObject::_Place() const
{
    // Asked only while the matrix is stale, here and of the parent, so that reading a placement already worked out
    // costs no call; a stale matrix goes with a stale turn, which stays so until asked for.
    _stale = kStaleTurn;
    _inverseStale = true;
    // The parent first, so that the local matrix is made after the call and stays in registers for the product.
    if (_parent && (_parent->_stale & kStaleMatrix))
        _parent->_Place();
    Mat4 local = glm::mat4_cast(_localRotation);
    for (int axis = 0; axis < 3; ++axis)
        local[axis] *= _localScale[axis];
    local[3] = Vec4{_localPosition + Vec3{_layoutOffset, 0}, 1};
    _localToWorld = _parent ? Product(_parent->_localToWorld, local) : local;
}

void SceneObject::_Turn() const
{
    // The matrix first, so that a fresh turn never sits with a stale matrix, which a move would then pass over.
    if (_stale & kStaleMatrix)
        _Place();
    _stale &= static_cast<uint8_t>(~kStaleTurn);
    if (!_parent) {
        _worldRotation = _localRotation;
        _worldScale = _localScale;
        return;
    }
    if (_parent->_stale & kStaleTurn)
        _parent->_Turn();
    _worldRotation = _parent->_worldRotation * _localRotation;
    _worldScale = _parent->_worldScale * _localScale;
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const
{
    const Mat4& matrix = LocalToWorld();
    if (std::exchange(_inverseStale, false)) {
        _invertible = glm::determinant(matrix) != 0;
        if (_invertible)
            _worldToLocal = glm::inverse(matrix);
    }
    return _invertible ? Vec3{_worldToLocal * Vec4{worldPoint, 1}} : Vec3{};
}

uint64_t SceneObject::TransformVersion()
{
    return detail::TheWorld().transformVersion;
}

uint64_t SceneObject::LayerVersion()
{
    return detail::TheWorld().layerVersion;
}

ObjectLayer& ObjectLayer::operator=(Layer layer)
{
    if (layer != _layer) {
        _layer = layer;
        ++detail::TheWorld().layerVersion;
    }
    return *this;
}

void SceneObject::_LocalChanged()
{
    _localVersion = ++detail::TheWorld().localChanges;
    _InvalidateMatrix();
}

namespace {

/// More moves than this between two takings are not kept: whoever reads them looks at everything instead.
constexpr size_t kMostMovesKept = 1 << 14;
/// Room for a battle's moves between two takings from the first, so that the list does not grow in play.
constexpr size_t kFirstRoom = 4096;

[[gnu::noinline]] void NoteMoveWithoutRoom(detail::WorldState& world, uint32_t note)
{
    if (world.moves.size() >= kMostMovesKept) {
        world.movesLost = true;
        return;
    }
    world.moves.resize(std::max(kFirstRoom, world.moves.size() * 2));
    world.moves[world.moveCount++] = note;
}

/// Runs for every watched object that goes stale, so the common case is a store.
void NoteMove(detail::WorldState& world, uint32_t note)
{
    if (world.moveCount < world.moves.size())
        world.moves[world.moveCount++] = note;
    else
        NoteMoveWithoutRoom(world, note);
}

} // namespace

void SceneObject::SetMoveNote(uint32_t note)
{
    _moveNote = note;
    // A stale matrix tells of no further move until it is read: the object counts as moved now.
    if (note && (_stale & kStaleMatrix))
        NoteMove(TheWorld(), note);
}

bool SceneObject::TakeMoves(std::vector<uint32_t>& into)
{
    detail::WorldState& world = TheWorld();
    const auto taken = world.moves.begin() + static_cast<std::ptrdiff_t>(world.moveCount);
    into.insert(into.end(), world.moves.begin(), taken);
    world.moveCount = 0;
    return !std::exchange(world.movesLost, false);
}

void SceneObject::_InvalidateMatrix()
{
    // Whatever is below a stale object is stale already, and was noted as it went stale. A flag already set is only
    // read, so that marking a tree leaves the lines of its stale objects as they were.
    if (_stale & kStaleMatrix)
        return;
    _stale = kStaleAll;
    // The version only tells that something moved: once for the whole subtree, which a moving car's crew, guns and
    // effects make hundreds of objects deep.
    detail::WorldState& world = TheWorld();
    ++world.transformVersion;
    if (_moveNote)
        NoteMove(world, _moveNote);
    const auto staleBelow = [&world](const SceneObject& object, const auto& self) -> void {
        for (const auto& child : object._children) {
            if (child->_stale & kStaleMatrix)
                continue;
            child->_stale = kStaleAll;
            if (child->_moveNote)
                NoteMove(world, child->_moveNote);
            self(*child, self);
        }
    };
    staleBelow(*this, staleBelow);
}

} // namespace engine
