/*
 * Stores values and plain text in files under the game-data folder, and appends errors to one log
 * file a day. Typed values pass through _Save and _Load, which put a type header before the value
 * and check it on the way back. Access by name goes through a shared cache that is asked before
 * the disk, so a file changed by other means is not noticed until its entry is dropped. The
 * path-based calls leave that cache alone.
 */
#include "core/game_data_manager.h"

#include "engine/base/log.h"
#include "engine/base/md5.h"
#include "engine/base/text.h"

#include <algorithm>

using engine::Files;
using engine::Log;
namespace fs = std::filesystem;

namespace {

/// A log written on a day nine days back was made more than eight days before today's midnight.
constexpr int kErrorLogExpiryDays = 9;
// ClearExceptionLog recognises logs by this same pattern, so a change here leaves the logs named
// the old way undeleted.
constexpr std::string_view kErrorLogName = "yyyy_MM_dd";

/// A file is the name of a type and then a value of it. Each has its own checksum, which tells a damaged file from
/// one of another type; the name is padded to this size.
constexpr size_t kTypeHeaderSize = 256;

std::string TypeHeader(const engine::TypeInfo& type)
{
    std::string name = type.Name();
    // The size of an empty string in binary form is the overhead to leave room for. If that were 8
    // bytes, the name would be padded to 248 characters and the header would come to 256, the
    // offset at which _Load starts reading the value. A longer name would be cut.
    name.resize(kTypeHeaderSize - engine::ToBinary(std::string{}).size(), ' ');
    return engine::ToBinary(name);
}

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    // Gathered in full before returning, so that callers can delete the files without disturbing
    // the directory walk. Subfolders are neither listed nor entered.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator{folder}) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    return files;
}

} // namespace

void GameDataManager::AddSavedNewData(const std::string& fileName, const Ids& ids)
{
    Ids stored;
    try {
        stored = LoadGameData<Ids>(fileName).value_or(Ids{});
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch)
        // Whatever else was saved under that name is replaced.
    }
    stored.insert(stored.end(), ids.begin(), ids.end());
    SaveGameData(fileName, stored);
}

void GameDataManager::RemoveData(const std::string& fileName, const Ids& ids)
{
    std::optional<Ids> stored = LoadGameData<Ids>(fileName);
    if (!stored)
        return;
    // Each id given takes out one occurrence: from 5, 7, 5, removing 5 leaves 7, 5, and removing
    // 5, 5 leaves 7. Ids that are not stored are passed over.
    for (const uint32_t id : ids) {
        if (const auto first = std::ranges::find(*stored, id); first != stored->end())
            stored->erase(first);
    }
    // A list that has become empty is still saved, so the file stays.
    SaveGameData(fileName, *stored);
}

void GameDataManager::SaveStringData(const std::string& fileName, const std::string& text)
{
    try {
        // Written as it is, without the type header, so it has to be read back with LoadStringData
        // and not LoadGameData.
        Files::Write(_PathOf(fileName), text);
    } catch (const std::exception& error) {
        Log::Error(Format("GameDataManager SaveStringData Exception - {0} : {1}", fileName, error.what()));
    }
    (*fileDataCache)[fileName] = text;
}

std::optional<std::string> GameDataManager::LoadStringData(const std::string& fileName)
{
    if (const auto cached = fileDataCache->find(fileName); cached != fileDataCache->end())
        return cached->second.Get<std::string>();
    const Path path = _PathOf(fileName);
    std::optional<std::string> text = Files::Read(path);
    if (text) {
        // The cache receives the joined text as well. Text cached by SaveStringData keeps its line
        // breaks until the entry is dropped and the file is read.
        std::erase_if(*text, [](char character) { return character == '\r' || character == '\n'; });
        (*fileDataCache)[fileName] = *text;
    } else if (Files::Exists(path)) {
        // A missing file is an ordinary answer and passes silently; only one that exists but gives
        // no bytes is logged.
        Log::Error(Format("GameDataManager LoadStringData Exception - {0} : {1}", fileName, "it cannot be read"));
    }
    return text;
}

std::optional<std::string> GameDataManager::GetFileHash(const std::string& fileName)
{
    const Path path = _PathOf(fileName);
    if (const std::optional<std::string> bytes = Files::Read(path))
        return engine::Md5Hex(*bytes);
    if (Files::Exists(path))
        Log::Error(Format("GameDataManager GetFileHash Exception - {0} : {1}", fileName, "it cannot be read"));
    return std::nullopt;
}

void GameDataManager::DeleteData(const std::string& fileName)
{
    // The cache entry goes too, or a later load would still return the deleted value.
    fileDataCache->erase(fileName);
    if (!fs::remove(_PathOf(fileName)))
        Log::Info(Format("GameDataManager DeleteData {0} already deleted.", fileName));
}

void GameDataManager::DeleteAllLocalData()
{
    ClearCache();
    // GetGameDataPath creates the folder when it is missing, since walking a folder that does not
    // exist throws.
    for (const Path& file : FilesIn(GetGameDataPath()))
        fs::remove(file);
}

engine::Path GameDataManager::GetGameDataPath()
{
    CheckAndCreateDirectory(GetGameDataDirectory());
    return GetGameDataDirectory();
}

void GameDataManager::CheckAndCreateDirectory(const Path& path)
{
    // With an error code these queries answer false instead of throwing, so a path that cannot be
    // examined goes on to create_directories, which reports the failure by throwing.
    std::error_code unknown;
    if (fs::exists(path, unknown) && !fs::is_directory(path, unknown)) {
        Log::Warning(Format("{0} is no folder, and is made again", path.filename().string()));
        fs::remove(path);
    }
    fs::create_directories(path);
}

void GameDataManager::ClearWayForFile(const Path& path)
{
    std::error_code unknown;
    if (fs::is_directory(path, unknown)) {
        Log::Warning(Format("{0} is a folder, and is made again as a file", path.filename().string()));
        // Takes the folder's contents along, as a plain remove fails on a folder that is not
        // empty.
        fs::remove_all(path);
    }
}

engine::Path GameDataManager::GetErrorLogDirectory()
{
    const Path folder = engine::Folders::Temporary() / "ErrorLog";
    CheckAndCreateDirectory(folder);
    return folder;
}

engine::Path GameDataManager::GetErrorLogFile()
{
    const Path file = GetErrorLogDirectory() / (DateTime::Now().ToString(kErrorLogName) + ".txt");
    // Appending nothing creates the file when it is missing and leaves existing entries untouched.
    Files::Append(file, "");
    return file;
}

void GameDataManager::ClearExceptionLog()
{
    for (const Path& file : FilesIn(GetErrorLogDirectory())) {
        const std::optional<DateTime> day = DateTime::Parse(engine::Replace(file.stem().string(), "_", "-"));
        // The parsed day is formatted again and must give the same name, so other files in the
        // folder that merely resemble a date are kept.
        const bool isLog = day && file.filename() == day->ToString(kErrorLogName) + ".txt";
        if (isLog && (DateTime::Now().Date() - *day).Days() >= kErrorLogExpiryDays)
            Files::Remove(file);
    }
}

void GameDataManager::WriteErrorLog(std::string_view text)
{
    Files::Append(GetErrorLogFile(), Format("Time : {0}\n"
                                            "===========Start=============\n"
                                            "{1}\n"
                                            "============End==============\n\n",
                                            DateTime::Now(), text));
}

void GameDataManager::WriteException(const std::exception& exception, std::string_view stackTrace)
{
    WriteErrorLog(Format("------Exception Message------\n{0}\n"
                         "---------Stack Trace---------\n{1}",
                         exception.what(), stackTrace));
}

engine::Path GameDataManager::_PathOf(const std::string& fileName)
{
    // Checked before the name is joined to the folder, so a refused name throws before any file is
    // touched.
    if (!Files::IsContainedName(fileName))
        throw engine::DataError{Format("\"{0}\" is not the name of a game-data file", fileName)};
    return GetGameDataDirectory() / fileName;
}

void GameDataManager::_Save(const Path& path, const engine::TypeInfo& type, const void* value)
{
    try {
        // In pieces: a large value, such as the master data's cache, is then never copied whole before it is written.
        Files::Write(path, engine::WriteBinaryPiecesAfter(TypeHeader(type), type, value).Pieces());
    } catch (const std::exception& error) {
        Log::Error(Format("GameDataManager SaveData {0} Exception : {1}", path.string(), error.what()));
        // Passed on so that the caller decides: SaveGameData swallows system errors and still
        // caches the value, while SaveData lets them through.
        throw;
    }
}

bool GameDataManager::_Load(const Path& path, const engine::TypeInfo& type, void* value)
{
    // There are three outcomes. A missing or damaged file gives false, the damaged one being
    // deleted so that the next save starts afresh. A matching header gives the value. An intact
    // header of another type throws and leaves the file in place.
    if (!Files::Exists(path))
        return false;
    const std::string bytes = Files::Read(path).value_or("");
    std::string savedType;
    try {
        if (bytes.starts_with(TypeHeader(type))) {
            engine::ReadBinary(std::string_view{bytes}.substr(kTypeHeaderSize), type, value);
            return true;
        }
        // Reached when the header differs. Decoding the name tells the cases apart: a damaged one
        // throws DataError into the handler below, a sound one is trimmed of its padding for the
        // message.
        savedType = engine::Trim(engine::FromBinary<std::string>(bytes.substr(0, kTypeHeaderSize)));
    } catch (const engine::DataError& error) {
        Log::Error(Format("GameDataManager LoadData Deserialize Exception - {0} : {1}", path.string(), error.what()));
        if (Files::Remove(path))
            Log::Error(Format("GameDataManager LoadData Deserialize Exception - {0} File Deleted", path.string()));
        return false;
    }
    throw std::logic_error{Format("{0} holds a {1}, not a {2}", path.string(), savedType, type.Name())};
}
