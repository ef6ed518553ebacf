/*
 * Keeps the preferences in one map in memory, read from a file when the store is built and written
 * back whole. Setters go through Put, which marks the map changed only when a value differs;
 * getters go through Stored and use the fallback when the wanted member is unset. Flush runs at
 * the end of a frame, on Save and on destruction, and writes only when a change is pending.
 */
#include "data/assets/zanto_player_prefs.h"

#include "core/debug.h"
#include "engine/base/binary.h"
#include "engine/base/files.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <map>
#include <system_error>

using engine::Vec2;

namespace {

/// Exactly one member is set.
struct Preference {
    // Booleans and integers of either signedness share this member, which is why they can be read
    // back as one another.
    std::optional<int64_t> integer;
    std::optional<float> real;
    std::optional<std::string> text;
    std::optional<Vec2> vector;

    // Compares the four members, so the integer 1 and the float 1 count as different values.
    bool operator==(const Preference&) const = default;

    ENGINE_RECORD(Preference, integer, real, text, vector)
};

class Store : public engine::Object {
public:
    using Values = std::map<std::string, Preference, std::less<>>;

    Store()
    {
        // An empty result has two causes, a missing file or an unreadable one; the Exists check
        // below tells them apart.
        const std::optional<std::string> bytes = engine::Files::Read(_path);
        if (!bytes && engine::Files::Exists(_path))
            _SetAside();
        try {
            // When decoding throws, the assignment has not happened and the map stays empty.
            if (bytes)
                _values = engine::FromBinary<Values>(*bytes);
        } catch (const engine::DataError& error) {
            Debug::LogErrorFormat("The preferences start from their defaults: {0}", error.what());
        }
        engine::World::On(engine::Phase::EndOfFrame).Add(this, &Store::Flush);
    }

    // Saves what changed after the last end of frame.
    ~Store() override { Flush(); }

    const Values& All() const { return _values; }

    // Marks the map before the caller edits it, so ask for it only when something will really
    // change.
    Values& Change()
    {
        _changed = true;
        return _values;
    }

    /// A write that fails leaves the values changed, so that the end of the next frame tries again.
    void Flush()
    {
        if (!_changed || _leftUnread)
            return;
        try {
            engine::Files::Write(_path, engine::ToBinary(_values));
            // Reached only when the write did not throw, so a failed write stays pending.
            _changed = _failing = false;
        } catch (const std::system_error& error) {
            if (!std::exchange(_failing, true))
                Debug::LogErrorFormat("The preferences were not saved: {0}", error.what());
        }
    }

private:
    /// A store that is there but cannot be read (its permissions) is moved out of the way of the next save, which
    /// would write over all that it holds; where it cannot be moved, nothing is saved over it.
    void _SetAside()
    {
        engine::Path aside = _path;
        // Appends to the file name itself: "preferences" becomes "preferences.unreadable" in the
        // same folder.
        aside += ".unreadable";
        aside = engine::Files::FreeName(aside);
        // With an error code the rename reports failure instead of throwing out of the
        // constructor.
        std::error_code failure;
        std::filesystem::rename(_path, aside, failure);
        _leftUnread = static_cast<bool>(failure);
        if (_leftUnread)
            Debug::LogErrorFormat("The preferences cannot be read, and nothing is saved over them: {0}",
                                  failure.message());
        else
            Debug::LogErrorFormat("The preferences cannot be read, and start from their defaults; they are kept as {0}",
                                  aside.filename().string());
    }

    engine::Path _path = engine::Folders::Data() / "preferences";
    Values _values;
    bool _changed = false;
    /// Since the last write that succeeded; the failure is logged once.
    bool _failing = false;
    /// The store could not be read nor moved: nothing is saved over it.
    bool _leftUnread = false;
};

engine::Global<Store> store;

Preference Stored(std::string_view key)
{
    const auto found = store->All().find(key);
    // A missing key gives a Preference with no member set, so every getter falls back.
    return found != store->All().end() ? found->second : Preference{};
}

void Put(std::string_view key, Preference value)
{
    // Setting 5 over a stored 5 causes no write. A new value replaces the whole entry, including
    // one of another type.
    if (Stored(key) != value)
        store->Change()[std::string{key}] = std::move(value);
}

} // namespace

void ZantoPlayerPrefs::SetLong(std::string_view key, int64_t value)
{
    Put(key, {.integer = value});
}

void ZantoPlayerPrefs::SetFloat(std::string_view key, float value)
{
    Put(key, {.real = value});
}

void ZantoPlayerPrefs::SetString(std::string_view key, std::string value)
{
    Put(key, {.text = std::move(value)});
}

void ZantoPlayerPrefs::SetVector2(std::string_view key, Vec2 value)
{
    Put(key, {.vector = value});
}

bool ZantoPlayerPrefs::GetBool(std::string_view key, bool fallback)
{
    // Any integer other than 0 reads as true.
    return Stored(key).integer.value_or(fallback) != 0;
}

int32_t ZantoPlayerPrefs::GetInt(std::string_view key, int32_t fallback)
{
    // Keeps the low 32 bits: a stored 4294967301 reads as 5.
    return static_cast<int32_t>(Stored(key).integer.value_or(fallback));
}

uint32_t ZantoPlayerPrefs::GetUInt(std::string_view key, uint32_t fallback)
{
    // A stored -1 reads as 4294967295.
    return static_cast<uint32_t>(Stored(key).integer.value_or(fallback));
}

uint64_t ZantoPlayerPrefs::GetULong(std::string_view key, uint32_t fallback)
{
    // Undoes the cast in SetULong, so values above the signed range come back unchanged.
    return static_cast<uint64_t>(Stored(key).integer.value_or(fallback));
}

float ZantoPlayerPrefs::GetFloat(std::string_view key, float fallback)
{
    return Stored(key).real.value_or(fallback);
}

std::string ZantoPlayerPrefs::GetString(std::string_view key, std::string fallback)
{
    return Stored(key).text.value_or(std::move(fallback));
}

Vec2 ZantoPlayerPrefs::GetVector2(std::string_view key, Vec2 fallback)
{
    return Stored(key).vector.value_or(fallback);
}

bool ZantoPlayerPrefs::HasKey(std::string_view key)
{
    return store->All().contains(key);
}

void ZantoPlayerPrefs::DeleteKey(std::string_view key)
{
    // Deleting an absent key leaves the map unmarked and causes no write.
    if (HasKey(key))
        store->Change().erase(std::string{key});
}

void ZantoPlayerPrefs::DeleteAll()
{
    // Marks a change even if the map was already empty.
    store->Change().clear();
}

void ZantoPlayerPrefs::Save()
{
    Debug::LogWarning("ZantoPlayerPrefs : Save()");
    store->Flush();
}
