#include "engine/device/scene_hash.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

/// Writes values as their bytes, for a hash over them.
template <class Self>
struct ByteWriter {
    void Add(std::string_view text)
    {
        Writer().AddBytes(text.data(), text.size());
        Add(uint64_t{text.size()});
    }
    void Add(uint64_t number) { Writer().AddBytes(&number, sizeof number); }
    void Add(float number) { Writer().AddBytes(&number, sizeof number); }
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

private:
    Self& Writer() { return static_cast<Self&>(*this); }
};

struct Hasher : ByteWriter<Hasher> {
    explicit Hasher(uint64_t value = kFnvBasis) : value(value) {}

    void AddBytes(const void* bytes, size_t count)
    {
        for (const auto* byte = static_cast<const unsigned char*>(bytes); count-- > 0; ++byte)
            value = (value ^ *byte) * kFnvPrime;
    }

    uint64_t value;
};

/// The bytes of every object's content one after another, hashed once the walk is over.
struct Contents : ByteWriter<Contents> {
    void AddBytes(const void* bytes, size_t count)
    {
        if (used + count > data.size())
            data.resize(std::max(2 * data.size(), used + count));
        std::memcpy(data.data() + used, bytes, count);
        used += count;
    }
    void EndObject() { ends.push_back(used); }
    void Clear()
    {
        used = 0;
        ends.clear();
    }

    /// The first `used` bytes are this hash's; those beyond are room kept from the last.
    std::vector<unsigned char> data;
    size_t used = 0;
    /// Where each object's bytes end.
    std::vector<size_t> ends;
};

/// Each object's hash of its content, into every second place of `objects`. A hash of bytes one at a time waits at
/// each byte for the last; several objects' hashes taken side by side share those waits.
void HashContents(const Contents& contents, std::vector<uint64_t>& objects)
{
    constexpr size_t kSideBySide = 4;
    struct Lane {
        const unsigned char* at;
        const unsigned char* end;
        size_t object;
        uint64_t value;
    };
    const size_t count = contents.ends.size();
    const auto laneFor = [&](size_t object) {
        const size_t begin = object == 0 ? 0 : contents.ends[object - 1];
        return Lane{contents.data.data() + begin, contents.data.data() + contents.ends[object], object, kFnvBasis};
    };
    std::array<Lane, kSideBySide> lanes{};
    size_t next = 0;
    for (; next < std::min(count, kSideBySide); ++next)
        lanes[next] = laneFor(next);
    if (count >= kSideBySide) {
        while (true) {
            size_t steps = SIZE_MAX;
            for (const Lane& lane : lanes)
                steps = std::min(steps, static_cast<size_t>(lane.end - lane.at));
            for (size_t i = 0; i < steps; ++i) {
                for (Lane& lane : lanes)
                    lane.value = (lane.value ^ lane.at[i]) * kFnvPrime;
            }
            bool refilled = true;
            for (Lane& lane : lanes) {
                lane.at += steps;
                if (lane.at != lane.end)
                    continue;
                objects[2 * lane.object + 1] = lane.value;
                if (next < count)
                    lane = laneFor(next++);
                else
                    refilled = false;
            }
            if (!refilled)
                break;
        }
    }
    // The few left over, one at a time.
    for (const Lane& lane : lanes) {
        if (lane.at == lane.end)
            continue;
        Hasher rest{lane.value};
        rest.AddBytes(lane.at, static_cast<size_t>(lane.end - lane.at));
        objects[2 * lane.object + 1] = rest.value;
    }
}

void Walk(SceneObject& object, uint64_t parentPath, uint64_t index, RecordedHash& hash, Contents& contents,
          std::vector<Ref<SceneObject>>* walked)
{
    Hasher path{parentPath};
    path.Add(object.name);
    path.Add(index);

    contents.Add(uint64_t{object.IsActiveSelf()});
    contents.Add(object.layer.Bit());
    contents.Add(object.LocalPosition());
    contents.Add(object.LocalRotation());
    contents.Add(object.LocalScale());
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        const ComponentType& type = component.Type();
        contents.Add(type.name);
        contents.Add(uint64_t{component.IsEnabled()});
        if (type.Derives(Label::StaticType()))
            contents.Add(static_cast<const Label&>(component).Text());
        // A body at rest and one that is about to move stand in the same place.
        if (type.Derives(RigidBody::StaticType())) {
            const auto& body = static_cast<const RigidBody&>(component);
            contents.Add(body.Velocity());
            contents.Add(body.AngularVelocity());
            contents.Add(uint64_t{body.IsSleeping()});
        }
    }
    contents.EndObject();

    hash.objects.push_back(path.value);
    hash.objects.push_back(0); // the content's, once all are known
    if (walked)
        walked->emplace_back(object);
    for (int i = 0; i < object.ChildCount(); ++i)
        Walk(object.Child(i), path.value, i, hash, contents, walked);
}

} // namespace

RecordedHash HashScene(std::vector<Ref<SceneObject>>* walked)
{
    // Kept with its room from one hash to the next.
    static thread_local Contents contents;
    RecordedHash hash;
    hash.objects.reserve(2 * contents.ends.size());
    contents.Clear();
    const std::vector<Ref<SceneObject>> roots = World::Roots();
    for (size_t i = 0; i < roots.size(); ++i)
        Walk(*roots[i], kFnvBasis, i, hash, contents, walked);
    HashContents(contents, hash.objects);
    Hasher scene;
    scene.AddBytes(hash.objects.data(), hash.objects.size() * sizeof(uint64_t));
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
