#include "engine/device/scene_hash.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <span>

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
    void Add(uint64_t number) { Writer().AddNumber(number); }
    void Add(float number) { Writer().AddBytes(&number, sizeof number); }
    // Their numbers lie one after another, in the order that indexing gives them.
    void Add(Vec3 vector)
    {
        static_assert(sizeof vector == 3 * sizeof(float));
        Writer().AddBytes(&vector, sizeof vector);
    }
    void Add(Quat rotation)
    {
        static_assert(sizeof rotation == 4 * sizeof(float));
        Writer().AddBytes(&rotation, sizeof rotation);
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
    /// Its bytes from the lowest. A byte of nought only multiplies, so the noughts above the highest byte that is
    /// not take one multiplication together: a length or a place among siblings is one byte or two.
    void AddNumber(uint64_t number)
    {
        static_assert(std::endian::native == std::endian::little);
        int bytes = 0;
        for (; bytes < 8 && number != 0; ++bytes, number >>= 8)
            value = (value ^ (number & 0xff)) * kFnvPrime;
        value *= kPrimePowers[8 - bytes];
    }

    uint64_t value;

private:
    static constexpr std::array<uint64_t, 9> kPrimePowers = [] {
        std::array<uint64_t, 9> powers{1};
        for (size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * kFnvPrime;
        return powers;
    }();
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
    void AddNumber(uint64_t number) { AddBytes(&number, sizeof number); }
    void EndObject() { ends.push_back(used); }
    void Clear()
    {
        used = 0;
        ends.clear();
    }
    std::span<const unsigned char> Of(size_t object) const
    {
        const size_t begin = object == 0 ? 0 : ends[object - 1];
        return {data.data() + begin, ends[object] - begin};
    }

    /// The first `used` bytes are this hash's; those beyond are room kept from the last.
    std::vector<unsigned char> data;
    size_t used = 0;
    /// Where each object's bytes end.
    std::vector<size_t> ends;
};

/// The objects of the last hash by their paths' hashes, in open slots: a content that has not changed since is not
/// hashed again. A path that two objects share finds one of them, and bytes that differ are hashed all the same.
class LastContents {
public:
    /// Forgets the last hash's objects and keeps these instead, whose hashes are in every second place of `objects`.
    void Keep(Contents contents, const std::vector<uint64_t>& objects)
    {
        _contents = std::move(contents);
        const size_t count = _contents.ends.size();
        _hashes.resize(count);
        size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        _slots.assign(slots, kEmpty);
        _mask = slots - 1;
        for (size_t object = 0; object < count; ++object) {
            _hashes[object] = objects[2 * object + 1];
            size_t slot = objects[2 * object] & _mask;
            while (_slots[slot].object != kNone && _slots[slot].path != objects[2 * object])
                slot = (slot + 1) & _mask;
            if (_slots[slot].object == kNone)
                _slots[slot] = {objects[2 * object], static_cast<uint32_t>(object)};
        }
    }

    /// The hash that the last hash gave the same path with the same bytes, if any.
    std::optional<uint64_t> Find(uint64_t path, std::span<const unsigned char> bytes) const
    {
        if (_slots.empty())
            return std::nullopt;
        size_t slot = path & _mask;
        while (_slots[slot].object != kNone && _slots[slot].path != path)
            slot = (slot + 1) & _mask;
        if (_slots[slot].object == kNone)
            return std::nullopt;
        const std::span<const unsigned char> then = _contents.Of(_slots[slot].object);
        if (then.size() != bytes.size() || std::memcmp(then.data(), bytes.data(), bytes.size()) != 0)
            return std::nullopt;
        return _hashes[_slots[slot].object];
    }

    /// Gives back the room of the contents kept, for the next hash to write into.
    Contents TakeRoom() { return std::exchange(_contents, {}); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        uint64_t path;
        uint32_t object;
    };
    static constexpr Slot kEmpty{0, kNone};

    Contents _contents;
    std::vector<uint64_t> _hashes;
    std::vector<Slot> _slots;
    size_t _mask = 0;
};

/// Each object's hash of its content, into every second place of `objects`, where the path's hash is in the place
/// before. A hash of bytes one at a time waits at each byte for the last; several objects' hashes taken side by side
/// share those waits. Contents that the last hash saw unchanged keep their hash, which comparing finds sooner.
void HashContents(const Contents& contents, std::vector<uint64_t>& objects, const LastContents& last,
                  std::vector<size_t>& changed)
{
    changed.clear();
    for (size_t object = 0; object < contents.ends.size(); ++object) {
        if (const std::optional<uint64_t> kept = last.Find(objects[2 * object], contents.Of(object)))
            objects[2 * object + 1] = *kept;
        else
            changed.push_back(object);
    }

    constexpr size_t kSideBySide = 4;
    struct Lane {
        const unsigned char* at;
        const unsigned char* end;
        size_t object;
        uint64_t value;
    };
    const size_t count = changed.size();
    const auto laneFor = [&](size_t index) {
        const std::span<const unsigned char> bytes = contents.Of(changed[index]);
        return Lane{bytes.data(), bytes.data() + bytes.size(), changed[index], kFnvBasis};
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

/// The kinds of component whose state a hash takes beyond their being enabled.
struct HashedKinds {
    const ComponentType& label = Label::StaticType();
    const ComponentType& body = RigidBody::StaticType();
};

void Walk(SceneObject& object, uint64_t parentPath, uint64_t index, RecordedHash& hash, Contents& contents,
          std::vector<Ref<SceneObject>>* walked, const HashedKinds& kinds)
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
        if (type.Derives(kinds.label))
            contents.Add(static_cast<const Label&>(component).Text());
        // A body at rest and one that is about to move stand in the same place.
        if (type.Derives(kinds.body)) {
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
        Walk(object.Child(i), path.value, i, hash, contents, walked, kinds);
}

} // namespace

RecordedHash HashScene(std::vector<Ref<SceneObject>>* walked, bool whole)
{
    // The last hash's contents, and the room of the one before for this one's.
    static thread_local LastContents last;
    static thread_local Contents contents;
    static thread_local std::vector<size_t> changed;
    RecordedHash hash;
    hash.objects.reserve(2 * contents.ends.size());
    contents.Clear();
    const std::vector<Ref<SceneObject>> roots = World::Roots();
    const HashedKinds kinds;
    for (size_t i = 0; i < roots.size(); ++i)
        Walk(*roots[i], kFnvBasis, i, hash, contents, walked, kinds);
    HashContents(contents, hash.objects, last, changed);
    last.Keep(std::exchange(contents, last.TakeRoom()), hash.objects);
    if (!whole)
        return hash;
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
