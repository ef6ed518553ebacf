#include "engine/base/files.h"

#include "engine/base/format.h"
#include "engine/base/global.h"
#include "engine/base/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kProgramName = "zanto";

Global<Path> overridingRoot;

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const Path& path, const char* mode)
{
    return {std::fopen(path.c_str(), mode), &std::fclose};
}

Path XdgFolder(const char* variable, const char* underHome)
{
    if (const char* folder = std::getenv(variable); folder && Path{folder}.is_absolute())
        return Path{folder} / kProgramName;
    const char* home = std::getenv("HOME");
    return Path{home ? home : "."} / underHome / kProgramName;
}

void Put(const Path& path, const char* mode, std::string_view bytes, bool durable)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    const File file = Open(path, mode);
    const bool written = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && (!durable || fdatasync(fileno(file.get())) == 0);
    if (!written)
        throw std::system_error(errno, std::generic_category(), "Cannot write " + path.string());
}

} // namespace

Path Folders::Data()
{
    return overridingRoot->empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") / "data" : *overridingRoot / "data";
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
    const Path draft = Format("{0}.{1}.new", path.string(), gettid());
    try {
        Put(draft, "wbe", bytes, true);
        std::filesystem::rename(draft, path);
    } catch (const std::system_error&) {
        Remove(draft);
        throw;
    }
}

void Files::Append(const Path& path, std::string_view bytes)
{
    Put(path, "abe", bytes, false);
}

bool Files::Exists(const Path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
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
