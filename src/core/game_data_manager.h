#pragma once

#include "core/prelude.h"
#include "engine/base/binary.h"
#include "engine/base/files.h"

#include <map>
#include <system_error>

/// The local file store: small values by name with a cache in front, and the dated error log. A save replaces its
/// file in one step, and a damaged file counts as absent.
class GameDataManager {
public:
    using Path = engine::Path;
    using Ids = std::vector<uint32_t>;

    /// Takes any reflected value. A file that cannot be written (a full disk) is logged, and the value is kept for
    /// this run all the same: what is kept here are marks of what the player has seen, and the screen that saves one
    /// must go on.
    template <class T>
    static void SaveGameData(const std::string& fileName, const T& value)
    {
        const Path path = _PathOf(fileName);
        try {
            SaveData(path, value);
        } catch (const std::system_error&) { // NOLINT(bugprone-empty-catch)
            // Logged by the save.
        }
        (*fileDataCache)[fileName] = value;
    }

    /// Throws when what was saved under that name is not a T.
    template <class T>
    static std::optional<T> LoadGameData(const std::string& fileName)
    {
        if (const auto cached = fileDataCache->find(fileName); cached != fileDataCache->end())
            return cached->second.template Get<T>();
        std::optional<T> value = LoadData<T>(_PathOf(fileName));
        if (value)
            (*fileDataCache)[fileName] = *value;
        return value;
    }

    // The same for any path, without the cache.
    template <class T>
    static void SaveData(const Path& path, const T& value)
    {
        _Save(path, engine::TypeOf<T>(), &value);
    }
    template <class T>
    static std::optional<T> LoadData(const Path& path)
    {
        T value{};
        return _Load(path, engine::TypeOf<T>(), &value) ? std::optional{std::move(value)} : std::nullopt;
    }

    // Stored lists of ids, such as the "new" marks. Adding keeps duplicates; removing takes the first of each.
    static void AddSavedNewData(const std::string& fileName, const Ids& ids);
    static void RemoveData(const std::string& fileName, uint32_t id) { RemoveData(fileName, Ids{id}); }
    static void RemoveData(const std::string& fileName, const Ids& ids);

    /// A failure is only logged, and the text is cached all the same.
    static void SaveStringData(const std::string& fileName, const std::string& text);
    /// Read from the file, the lines come joined without separators.
    static std::optional<std::string> LoadStringData(const std::string& fileName);

    /// The file's MD5 in lower-case hexadecimal.
    static std::optional<std::string> GetFileHash(const std::string& fileName);
    static void DeleteData(const std::string& fileName);
    static void DeleteAllLocalData();
    static void ClearCache() { fileDataCache->clear(); }

    static Path GetRootDirectory() { return engine::Folders::Data(); }
    static Path GetGameDataDirectory() { return GetRootDirectory() / "GameData"; }
    /// The same folder, created when missing.
    static Path GetGameDataPath();
    /// Makes the folder of caches or logs when missing. Whatever stands in its place is removed first: what the
    /// folder holds is made again, and a file of its name would stop every write into it for good.
    static void CheckAndCreateDirectory(const Path& path);
    /// Removes a folder that stands where a cache file is to be read and written, for the same reason.
    static void ClearWayForFile(const Path& path);

    static Path GetErrorLogDirectory();
    /// Today's file, created when missing.
    static Path GetErrorLogFile();
    /// Deletes the logs that are more than seven whole days old.
    static void ClearExceptionLog();
    static void WriteErrorLog(std::string_view text);
    static void WriteException(const std::exception& exception, std::string_view stackTrace);

private:
    static Path _PathOf(const std::string& fileName);
    static void _Save(const Path& path, const engine::TypeInfo& type, const void* value);
    static bool _Load(const Path& path, const engine::TypeInfo& type, void* value);

    static inline Global<std::map<std::string, Any>> fileDataCache;
};
