#include "engine/base/files.h"

#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/text.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kProgramName = "zanto";

Global<Path> overridingRoot;
/// Not a Global: it follows a replay, which goes on across resets of the world.
std::atomic<bool> durableWrites = true;

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const Path& path, const char* mode)
{
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

/// Folders that it makes are the user's alone, for what the game keeps may be private.
void MakeFolders(const Path& folder)
{
    if (folder.empty() || std::filesystem::exists(folder))
        return;
    MakeFolders(folder.parent_path());
    std::error_code raced;
    if (std::filesystem::create_directory(folder, raced))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    else if (!std::filesystem::is_directory(folder))
        throw std::system_error(raced ? raced : std::make_error_code(std::errc::not_a_directory),
                                "Cannot make " + folder.string());
}

/// Writes all of the pieces at the descriptor's position, in as few calls as the system allows.
bool WriteAll(int descriptor, std::span<const std::string_view> pieces)
{
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
    for (size_t next = 0; next < vectors.size();) {
        const auto count = static_cast<int>(std::min<size_t>(vectors.size() - next, IOV_MAX));
        ssize_t written = ::writev(descriptor, &vectors[next], count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A regular file that takes nothing without saying why is full.
            errno = written == 0 ? ENOSPC : errno;
            return false;
        }
        // A write may stop short, even inside a piece.
        for (; next < vectors.size() && static_cast<size_t>(written) >= vectors[next].iov_len; ++next)
            written -= static_cast<ssize_t>(vectors[next].iov_len);
        if (written > 0) {
            vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + written;
            vectors[next].iov_len -= static_cast<size_t>(written);
        }
    }
    return true;
}

/// Makes a rename in the folder last through a loss of power.
void SyncFolder(const Path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    ::close(descriptor);
}

/// Drafts "name.<thread>.new" that a writer left when it was killed: of threads that no longer exist here.
void RemoveStaleDrafts(const Path& path)
{
    const std::string prefix = path.filename().string() + ".";
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), unreadable)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".new"))
            continue;
        const std::string thread = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (ParseNumber<pid_t>(thread) && !std::filesystem::exists(Format("/proc/self/task/{0}", thread))) {
            std::error_code gone;
            std::filesystem::remove(entry.path(), gone);
        }
    }
}

/// The program's folder in the one that the variable names, or else in the one under the home folder, with `below` in
/// it. Saved data is looked for at every opening of a screen, and making the path anew cost more than the look: it is
/// made again only when the environment says something else than it said the last time.
Path XdgFolder(const char* variable, const char* underHome, std::string_view below = {})
{
    struct Known {
        std::string_view variable;
        std::string_view below;
        std::string given;
        std::optional<std::string> home;
        Path folder;
    };
    thread_local std::vector<Known> known;
    const char* given = std::getenv(variable);
    const char* home = std::getenv("HOME");
    const std::string_view givenText = given ? given : "";
    auto entry = std::ranges::find_if(
        known, [&](const Known& each) { return each.variable == variable && each.below == below; });
    if (entry == known.end()) {
        known.push_back(Known{.variable = variable, .below = below});
        entry = known.end() - 1;
    } else if (entry->given == givenText && (home ? entry->home == std::string_view{home} : !entry->home)) {
        return entry->folder;
    }

    entry->given = givenText;
    entry->home = home ? std::optional<std::string>{home} : std::nullopt;
    entry->folder = given && Path{given}.is_absolute() ? Path{given} / kProgramName
                                                       : Path{home ? home : "."} / underHome / kProgramName;
    if (!below.empty())
        entry->folder /= below;
    return entry->folder;
}

/// Whether the file holds just these bytes already, and is the user's alone, as a write would leave it. Saved data is
/// written again and again as it was, and the durable write of even a small file costs the frame milliseconds.
bool AlreadyHolds(const Path& path, std::span<const std::string_view> pieces)
{
    size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 ||
        static_cast<std::uintmax_t>(status.st_size) != size)
        return false;
    const std::optional<std::string> held = Files::Read(path);
    if (!held || held->size() != size)
        return false;
    std::string_view rest = *held;
    for (const std::string_view piece : pieces) {
        if (!rest.starts_with(piece))
            return false;
        rest.remove_prefix(piece.size());
    }
    return true;
}

/// Opens a file that only the user may read, if it is made now, and writes the pieces into it.
void Put(const Path& path, bool append, std::span<const std::string_view> pieces, bool durable)
{
    if (path.has_parent_path())
        MakeFolders(path.parent_path());
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int descriptor = ::open(path.c_str(), flags, S_IRUSR | S_IWUSR);
    bool written = descriptor >= 0 && WriteAll(descriptor, pieces) && (!durable || fdatasync(descriptor) == 0);
    int failure = errno;
    if (descriptor >= 0 && ::close(descriptor) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written)
        throw std::system_error(failure, std::generic_category(), "Cannot write " + path.string());
}

} // namespace

Path Folders::Data()
{
    return overridingRoot->empty() ? XdgFolder("XDG_DATA_HOME", ".local/share", "data") : *overridingRoot / "data";
}

Path Folders::Temporary()
{
    return overridingRoot->empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : *overridingRoot / "cache";
}

void Folders::Override(const Path& root)
{
    overridingRoot = std::filesystem::absolute(root);
}

Path Folders::Program()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::optional<std::string> Files::Read(const Path& path)
{
    const File file = Open(path, "rbe");
    if (!file)
        return std::nullopt;
    std::string bytes;
    std::error_code sizeUnknown;
    if (const auto size = std::filesystem::file_size(path, sizeUnknown); !sizeUnknown)
        bytes.reserve(size);
    char block[1 << 16];
    while (const size_t count = std::fread(block, 1, sizeof block, file.get()))
        bytes.append(block, count);
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

void Files::Write(const Path& path, std::string_view bytes)
{
    Write(path, std::span{&bytes, 1});
}

void Files::Write(const Path& path, std::span<const std::string_view> pieces)
{
    if (AlreadyHolds(path, pieces))
        return;
    const Path draft = Format("{0}.{1}.new", path.string(), gettid());
    try {
        Put(draft, false, pieces, durableWrites);
        std::filesystem::rename(draft, path);
    } catch (const std::system_error&) {
        Remove(draft);
        throw;
    }
    if (durableWrites)
        SyncFolder(path.parent_path());
    RemoveStaleDrafts(path);
}

void Files::SetDurable(bool durable)
{
    durableWrites = durable;
}

void Files::Append(const Path& path, std::string_view bytes)
{
    Put(path, true, std::span{&bytes, 1}, false);
}

bool Files::Exists(const Path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

Path Files::FreeName(const Path& path)
{
    // Whatever is there counts as taken, a dangling link or a name that cannot be looked at as well.
    const auto taken = [](const Path& candidate) {
        std::error_code error;
        return std::filesystem::symlink_status(candidate, error).type() != std::filesystem::file_type::not_found;
    };
    constexpr int kMostKept = 1000;
    Path candidate = path;
    for (int n = 2; taken(candidate) && n <= kMostKept; ++n) {
        candidate = path;
        candidate += "." + std::to_string(n);
    }
    return candidate;
}

bool Files::Remove(const Path& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return !Exists(path);
}

bool Files::IsContainedName(std::string_view name)
{
    const std::string path = Replace(name, "\\", "/");
    if (path.empty() || path.starts_with('/') || path.find('\0') != std::string::npos)
        return false;
    return std::ranges::count(Split(path, '/'), "..") == 0;
}

} // namespace engine
