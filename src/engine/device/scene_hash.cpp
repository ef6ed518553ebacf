#include "engine/device/scene_hash.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

struct Hasher {
    uint64_t value = kFnvBasis;

    void Add(const void* bytes, size_t count)
    {
        for (const auto* byte = static_cast<const unsigned char*>(bytes); count-- > 0; ++byte)
            value = (value ^ *byte) * kFnvPrime;
    }
    void Add(std::string_view text)
    {
        Add(text.data(), text.size());
        Add(uint64_t{text.size()});
    }
    void Add(uint64_t number) { Add(&number, sizeof number); }
    void Add(float number) { Add(&number, sizeof number); }
    void Add(Vec3 vector)
    {
        for (int i = 0; i < 3; ++i)
            Add(vector[i]);
    }
    void Add(Quat rotation)
    {
        for (int i = 0; i < 4; ++i)
            Add(rotation[i]);
    }
};

void Walk(const Ref<SceneObject>& object, uint64_t parentPath, uint64_t index, RecordedHash& hash,
          std::vector<Ref<SceneObject>>* walked)
{
    Hasher path{parentPath};
    path.Add(object->name);
    path.Add(index);

    Hasher content;
    content.Add(uint64_t{object->IsActiveSelf()});
    content.Add(object->layer.Bit());
    content.Add(object->LocalPosition());
    content.Add(object->LocalRotation());
    content.Add(object->LocalScale());
    for (const Ref<Component>& component : object->GetComponents<Component>()) {
        content.Add(component->Type().name);
        content.Add(uint64_t{component->IsEnabled()});
        if (const auto* label = dynamic_cast<const Label*>(component.Get()))
            content.Add(label->Text());
        // A body at rest and one that is about to move stand in the same place.
        if (const auto* body = dynamic_cast<const RigidBody*>(component.Get())) {
            content.Add(body->Velocity());
            content.Add(body->AngularVelocity());
            content.Add(uint64_t{body->IsSleeping()});
        }
    }

    hash.objects.push_back(path.value);
    hash.objects.push_back(content.value);
    if (walked)
        walked->push_back(object);
    for (int i = 0; i < object->ChildCount(); ++i)
        Walk(Ref<SceneObject>{object->Child(i)}, path.value, i, hash, walked);
}

} // namespace

RecordedHash HashScene(std::vector<Ref<SceneObject>>* walked)
{
    RecordedHash hash;
    const std::vector<Ref<SceneObject>> roots = World::Roots();
    for (size_t i = 0; i < roots.size(); ++i)
        Walk(roots[i], kFnvBasis, i, hash, walked);
    Hasher scene;
    scene.Add(hash.objects.data(), hash.objects.size() * sizeof(uint64_t));
    hash.scene = scene.value;
    return hash;
}

std::string PathOf(const SceneObject& object)
{
    std::string path = object.name;
    for (const SceneObject* parent = object.Parent().Get(); parent; parent = parent->Parent().Get())
        path = parent->name + "/" + path;
    return path;
}

} // namespace engine
