#include "engine/device/scene_hash.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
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

/// The kinds of component whose state a hash takes beyond their being enabled, found once for each type of component.
class HashedKinds {
public:
    static constexpr uint8_t kLabel = 1;
    static constexpr uint8_t kBody = 2;

    uint8_t Of(const ComponentType& type)
    {
        Known& known = _known[(reinterpret_cast<uintptr_t>(&type) / alignof(ComponentType)) % _known.size()];
        if (known.type != &type)
            known = {&type,
                     static_cast<uint8_t>((type.Derives(_label) ? kLabel : 0) | (type.Derives(_body) ? kBody : 0))};
        return known.kinds;
    }

private:
    struct Known {
        const ComponentType* type = nullptr;
        uint8_t kinds = 0;
    };

    const ComponentType& _label = Label::StaticType();
    const ComponentType& _body = RigidBody::StaticType();
    std::array<Known, 256> _known{};
};

/// The most bytes that an object's sketch takes before its components, and that each of them takes beyond a label's
/// text.
constexpr size_t kObjectRoom = 64;
constexpr size_t kComponentRoom = 40;

/// Writes an object's content: its own flag, layer and placement, and each component with whether it is enabled, a
/// label's text and a body's motion. `Hashed` writes it as the hash takes it; `Sketch` as few bytes that tell the same.
template <class Writer>
void Describe(const SceneObject& object, Writer& to, HashedKinds& kinds)
{
    // A component is reached only when it is a label or a body: its object's list tells its type and flag.
    const std::span<const SceneObject::Listed> components = object.ListedComponents();
    to.Room(kObjectRoom + components.size() * kComponentRoom);
    to.Own(object.IsActiveSelf(), object.layer.Bit(), object.LocalPosition(), object.LocalRotation(),
           object.LocalScale(), static_cast<int>(components.size()));
    for (const SceneObject::Listed& listed : components) {
        const ComponentType& type = listed.Type();
        assert(listed.IsEnabled() == listed.Get().IsEnabled());
        to.Kind(type, listed.IsEnabled());
        const uint8_t kind = kinds.Of(type);
        if (kind & HashedKinds::kLabel) {
            const Component& component = listed.Get();
            const std::string text = static_cast<const Label&>(component).Text();
            to.Room(text.size() + sizeof(uint64_t));
            to.Add(text);
        }
        // A body at rest and one that is about to move stand in the same place.
        if (kind & HashedKinds::kBody) {
            const auto& body = static_cast<const RigidBody&>(listed.Get());
            to.Add(body.Velocity());
            to.Add(body.AngularVelocity());
            to.Flag(body.IsSleeping());
        }
    }
}

/// The content as the hash takes it: a flag as a number, a component by its type's name, and no count.
struct Hashed : Hasher {
    void Room(size_t) {}
    void Flag(bool flag) { Add(uint64_t{flag}); }
    void Own(bool active, uint64_t layer, Vec3 position, Quat rotation, Vec3 scale, int /*components*/)
    {
        Flag(active);
        Add(layer);
        Add(position);
        Add(rotation);
        Add(scale);
    }
    void Kind(const ComponentType& type, bool enabled)
    {
        Add(type.name);
        Flag(enabled);
    }
};

/// The same content in fewer bytes: a flag in one, a component by its type, whose name and kind follow from it, and
/// the count of components, so that equal sketches are equal contents.
struct Sketch : ByteWriter<Sketch> {
    /// Makes room for as many more bytes, which are then written without asking.
    void Room(size_t count)
    {
        if (used + count > data.size())
            data.resize(std::max(2 * data.size(), used + count));
    }
    void AddBytes(const void* bytes, size_t count)
    {
        std::memcpy(data.data() + used, bytes, count);
        used += count;
    }
    void AddNumber(uint64_t number) { AddBytes(&number, sizeof number); }
    void Flag(bool flag) { AddBytes(&flag, 1); }
    // Each in one run of bytes from a cursor of its own: a byte written through the list's storage could be its length,
    // for all the compiler knows, so writes one by one read the length and the storage again after each.
    void Own(bool active, uint64_t layer, Vec3 position, Quat rotation, Vec3 scale, int components)
    {
        unsigned char* const from = data.data() + used;
        unsigned char* at = from;
        std::memcpy(at, &position, sizeof position);
        at += sizeof position;
        std::memcpy(at, &rotation, sizeof rotation);
        at += sizeof rotation;
        std::memcpy(at, &scale, sizeof scale);
        at += sizeof scale;
        std::memcpy(at, &layer, sizeof layer);
        at += sizeof layer;
        std::memcpy(at, &components, sizeof components);
        at += sizeof components;
        *at++ = active ? 1 : 0;
        used += static_cast<size_t>(at - from);
    }
    /// The object's name, which its record's place goes with.
    void Name(const std::string& name)
    {
        Room(name.size());
        std::memcpy(data.data() + used, name.data(), name.size());
        used += name.size();
    }
    void Kind(const ComponentType& type, bool enabled)
    {
        const ComponentType* identity = &type;
        unsigned char* at = data.data() + used;
        std::memcpy(at, &identity, sizeof identity);
        at[sizeof identity] = enabled ? 1 : 0;
        used += sizeof identity + 1;
    }
    std::span<const unsigned char> Bytes() const { return {data.data(), used}; }

    std::vector<unsigned char> data;
    size_t used = 0;
};

/// Where an object lies, which makes its path: its parent's path, its place among its siblings and its name, which its
/// sketch starts with.
struct Place {
    uint64_t parentPath = 0;
    uint32_t index = 0;
    uint32_t nameSize = 0;

    bool operator==(const Place&) const = default;
};

/// The contents that earlier hashes found, by their objects' paths' hashes, in open slots, each sketched with its hash:
/// an object whose sketch is as it was is not hashed again, and few change from one hash to the next. A path that two
/// objects share keeps the last one's, and an object whose sketch differs is hashed all the same. A record keeps where
/// its object lay too, so an object that lies there and is sketched as the record is has the record's path and content.
class KnownContents {
public:
    struct Known {
        uint64_t path = 0;
        uint64_t content = 0;
    };

    /// The path and content of the record after the one found last, when its object lay where this one does and was
    /// sketched as this one is: objects are walked in the order in which their records were made, and most stand as
    /// they did, so most are found here without their paths hashed.
    std::optional<Known> Next(const Place& place, const Sketch& sketch)
    {
        if (_next >= _count)
            return std::nullopt;
        Record& record = _records[_next];
        const std::span<const unsigned char> now = sketch.Bytes();
        if (!(record.place == place) || record.size != now.size() ||
            std::memcmp(_bytes.data() + record.begin, now.data(), now.size()) != 0)
            return std::nullopt;
        record.seenIn = static_cast<uint32_t>(_hashes);
        ++_next;
        return Known{record.path, record.content};
    }

    /// The hash of the content sketched, the path's last one if it is the same, else hashed anew from the object.
    uint64_t HashOf(uint64_t path, const Place& place, const Sketch& sketch, const SceneObject& object,
                    HashedKinds& kinds)
    {
        const std::span<const unsigned char> now = sketch.Bytes();
        Record& record = _Record(path);
        record.seenIn = static_cast<uint32_t>(_hashes);
        record.place = place;
        if (record.size == now.size() && std::memcmp(_bytes.data() + record.begin, now.data(), now.size()) == 0)
            return record.content;
        Hashed hashed;
        Describe(object, hashed, kinds);
        if (record.size != now.size()) {
            record.begin = static_cast<uint32_t>(_bytes.size());
            record.size = static_cast<uint32_t>(now.size());
            _bytes.resize(_bytes.size() + now.size());
        }
        std::memcpy(_bytes.data() + record.begin, now.data(), now.size());
        record.content = hashed.value;
        return record.content;
    }

    /// Ends a hash that saw `objects` objects: once the records or bytes of objects that it did not see outweigh those
    /// it saw, only these are kept.
    void EndHash(size_t objects, size_t bytes)
    {
        ++_hashes;
        _next = 0;
        if (_records.size() <= 2 * objects + kFewest && _bytes.size() <= 2 * bytes + kFewest * kObjectRoom)
            return;
        const auto last = static_cast<uint32_t>(_hashes - 1);
        std::vector<Record> kept;
        std::vector<unsigned char> keptBytes;
        kept.reserve(2 * objects);
        keptBytes.reserve(2 * bytes);
        for (const Record& record : _records) {
            if (record.seenIn != last)
                continue;
            Record& moved = kept.emplace_back(record);
            moved.begin = static_cast<uint32_t>(keptBytes.size());
            keptBytes.insert(keptBytes.end(), _bytes.begin() + static_cast<std::ptrdiff_t>(record.begin),
                             _bytes.begin() + static_cast<std::ptrdiff_t>(record.begin + record.size));
        }
        _records = std::move(kept);
        _count = _records.size();
        _bytes = std::move(keptBytes);
        _Slot(_records.size());
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kFewest = 16;
    /// As small as a walk's forward reading of them asks: a scene's sketches take far fewer bytes than four billion,
    /// and a hash that comes again after four billion others takes a record unseen since for one seen. A sketch is
    /// never empty, so a record of no bytes has not been hashed yet.
    struct Record {
        uint64_t path;
        uint64_t content = 0;
        Place place;
        uint32_t begin = 0;
        uint32_t size = 0;
        uint32_t seenIn = 0;
    };
    struct Slot {
        uint64_t path;
        uint32_t record;
    };

    Record& _Record(uint64_t path)
    {
        // Objects are walked in much the order in which their records were first made, so the one after the last is
        // tried first, and the walk reads the records and their bytes forward rather than a slot here and there.
        if (_next < _count && _records[_next].path == path)
            return _records[_next++];
        if (2 * (_count + 1) > _slots.size())
            _Slot(_count + 1);
        size_t slot = path & _mask;
        while (_slots[slot].record != kNone && _slots[slot].path != path)
            slot = (slot + 1) & _mask;
        if (_slots[slot].record == kNone) {
            _slots[slot] = {path, static_cast<uint32_t>(_count++)};
            _records.push_back({path});
        }
        _next = _slots[slot].record + 1;
        return _records[_slots[slot].record];
    }

    /// Slots for at least `count` records, at most half of them taken, with the records placed in them.
    void _Slot(size_t count)
    {
        size_t slots = kFewest;
        while (slots < 2 * count)
            slots *= 2;
        _slots.assign(slots, {0, kNone});
        _mask = slots - 1;
        for (size_t record = 0; record < _records.size(); ++record) {
            size_t slot = _records[record].path & _mask;
            while (_slots[slot].record != kNone)
                slot = (slot + 1) & _mask;
            _slots[slot] = {_records[record].path, static_cast<uint32_t>(record)};
        }
    }

    std::vector<Record> _records;
    std::vector<unsigned char> _bytes;
    std::vector<Slot> _slots;
    size_t _mask = 0;
    /// As many as `_records` holds, kept apart so that a look-up need not work it out.
    size_t _count = 0;
    /// The record after the one found last.
    size_t _next = 0;
    uint64_t _hashes = 1;
};

/// What one hash walks with.
struct Walker {
    RecordedHash& hash;
    std::vector<Ref<SceneObject>>* walked;
    KnownContents& known;
    Sketch& sketch;
    HashedKinds& kinds;
    size_t bytes = 0;

    void Walk(SceneObject& object, uint64_t parentPath, uint64_t index)
    {
        const Place place{parentPath, static_cast<uint32_t>(index), static_cast<uint32_t>(object.name.size())};
        sketch.used = 0;
        sketch.Name(object.name);
        Describe(object, sketch, kinds);
        bytes += sketch.used;
        uint64_t path = 0;
        if (const std::optional<KnownContents::Known> same = known.Next(place, sketch)) {
            path = same->path;
            hash.objects.push_back(path);
            hash.objects.push_back(same->content);
        } else {
            Hasher hasher{parentPath};
            hasher.Add(object.name);
            hasher.Add(index);
            path = hasher.value;
            hash.objects.push_back(path);
            hash.objects.push_back(known.HashOf(path, place, sketch, object, kinds));
        }
        if (walked)
            walked->emplace_back(object);
        for (int i = 0; i < object.ChildCount(); ++i)
            Walk(object.Child(i), path, static_cast<uint64_t>(i));
    }
};

} // namespace

RecordedHash HashScene(std::vector<Ref<SceneObject>>* walked, bool whole)
{
    static thread_local KnownContents known;
    static thread_local Sketch sketch;
    static thread_local HashedKinds kinds;
    static thread_local size_t lastCount = 0;
    RecordedHash hash;
    hash.objects.reserve(2 * lastCount);
    const std::vector<Ref<SceneObject>> roots = World::Roots();
    Walker walker{hash, walked, known, sketch, kinds};
    for (size_t i = 0; i < roots.size(); ++i)
        walker.Walk(*roots[i], kFnvBasis, i);
    lastCount = hash.objects.size() / 2;
    known.EndHash(lastCount, walker.bytes);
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
