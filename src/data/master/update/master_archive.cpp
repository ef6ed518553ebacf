#include "data/master/update/master_archive.h"

#include "engine/base/errors.h"
#include "engine/base/zip.h"

#include <fstream>

namespace MasterObject {

using engine::DataError;

std::vector<engine::Path> UnpackArchive(std::string_view archive, const engine::Path& folder)
{
    const std::vector<engine::ZipEntry> entries = engine::ReadZip(archive);
    for (const engine::ZipEntry& entry : entries) {
        if (!engine::Files::IsContainedName(entry.name))
            throw DataError("The master archive names a file outside its folder: " + entry.name);
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    std::vector<engine::Path> files;
    for (const engine::ZipEntry& entry : entries) {
        const engine::Path path = folder / entry.name;
        const bool isTopLevel = entry.name.find_first_of("/\\") == std::string::npos;
        if (!isTopLevel || engine::Files::Exists(path))
            continue;
        // These files live for a few frames, so they are not worth a durable write.
        if (!(std::ofstream{path, std::ios::binary} << entry.bytes << std::flush))
            throw DataError("Cannot write " + path.string());
        files.push_back(path);
    }
    if (files.empty())
        throw DataError("The master archive holds no table");
    return files;
}

} // namespace MasterObject
