#include "data/master/update/master_archive.h"

#include "engine/base/errors.h"
#include "engine/base/format.h"

#include <zip.h>

#include <fstream>
#include <memory>

namespace MasterObject {
namespace {

using engine::DataError;
using engine::Format;

constexpr size_t kMaxUnpackedBytes = 512 << 20;
constexpr size_t kChunkBytes = 64 << 10;

using Zip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Zip Open(std::string_view archive)
{
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, nullptr);
    Zip zip{zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr), zip_discard};
    if (!zip) {
        zip_source_free(source);
        throw DataError("The master archive is damaged, or is no zip file");
    }
    return zip;
}

/// The names of all entries. One bad name condemns the archive before anything is written.
std::vector<std::string> CheckedNames(zip_t* zip)
{
    std::vector<std::string> names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip, 0); ++index) {
        const char* name = zip_get_name(zip, index, 0);
        if (!name || !engine::Files::IsContainedName(name))
            throw DataError(Format("The master archive names a file outside its folder: {0}", name ? name : ""));
        names.emplace_back(name);
    }
    return names;
}

/// The sizes that an archive declares prove nothing, so it is the bytes written that are counted.
void Extract(zip_t* zip, size_t index, const engine::Path& path, size_t& bytesLeft)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry{zip_fopen_index(zip, index, 0), zip_fclose};
    std::ofstream file{path, std::ios::binary};
    std::vector<char> chunk(kChunkBytes);
    for (;;) {
        const zip_int64_t count = entry ? zip_fread(entry.get(), chunk.data(), chunk.size()) : -1;
        if (count < 0)
            throw DataError(Format("{0} in the master archive is damaged", path.filename().string()));
        if (count == 0)
            break;
        if (static_cast<size_t>(count) > bytesLeft)
            throw DataError("The master archive is too large");
        bytesLeft -= count;
        file.write(chunk.data(), count);
    }
    if (!file.flush())
        throw DataError(Format("Cannot write {0}", path.string()));
}

} // namespace

std::vector<engine::Path> UnpackArchive(std::string_view archive, const engine::Path& folder)
{
    const Zip zip = Open(archive);
    const std::vector<std::string> names = CheckedNames(zip.get());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    std::vector<engine::Path> files;
    size_t bytesLeft = kMaxUnpackedBytes;
    for (size_t index = 0; index < names.size(); ++index) {
        const engine::Path path = folder / names[index];
        const bool isTopLevel = names[index].find_first_of("/\\") == std::string::npos;
        if (!isTopLevel || engine::Files::Exists(path))
            continue;
        Extract(zip.get(), index, path, bytesLeft);
        files.push_back(path);
    }
    if (files.empty())
        throw DataError("The master archive holds no table");
    return files;
}

} // namespace MasterObject
