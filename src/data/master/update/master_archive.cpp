#include "data/master/update/master_archive.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"

#include <algorithm>

namespace MasterObject {

using engine::DataError;

std::vector<engine::ZipEntry> UnpackArchive(std::string_view archive)
{
    std::vector<engine::ZipEntry> entries = engine::ReadZip(archive);
    for (const engine::ZipEntry& entry : entries) {
        if (!engine::Files::IsContainedName(entry.name))
            throw DataError("The master archive names a file outside its folder: " + entry.name);
    }
    std::vector<engine::ZipEntry> files;
    for (engine::ZipEntry& entry : entries) {
        const bool isTopLevel = entry.name.find_first_of("/\\") == std::string::npos;
        const bool isRepeated = std::ranges::any_of(files, [&](const auto& file) { return file.name == entry.name; });
        if (isTopLevel && !isRepeated)
            files.push_back(std::move(entry));
    }
    if (files.empty())
        throw DataError("The master archive holds no table");
    return files;
}

} // namespace MasterObject
