/*
 * Lists an archive's usable entries once, on construction, so that a table is later inflated by
 * its place in that list.
 */
#include "data/master/update/master_archive.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"

#include <algorithm>

namespace MasterObject {

using engine::DataError;

MasterArchive::MasterArchive(std::string_view archive) : _reader{archive}
{
    std::vector<std::string> names;
    for (size_t entry = 0; entry < _reader.Count(); ++entry) {
        names.push_back(_reader.Name(entry));
        if (!engine::Files::IsContainedName(names.back()))
            throw DataError("The master archive names a file outside its folder: " + names.back());
    }
    // Runs after the check of all names, so a bad name in a nested or repeated entry still rejects
    // the archive.
    for (size_t entry = 0; entry < names.size(); ++entry) {
        const bool isTopLevel = names[entry].find_first_of("/\\") == std::string::npos;
        const bool isRepeated =
            std::ranges::any_of(_files, [&](const File& file) { return file.name == names[entry]; });
        if (isTopLevel && !isRepeated)
            _files.push_back({std::move(names[entry]), entry});
    }
    if (_files.empty())
        throw DataError("The master archive holds no table");
}

std::string MasterArchive::Inflate(size_t index)
{
    // With entries x/a.csv and b.csv, index 0 gives entry 1.
    return _reader.Inflate(_files.at(index).entry);
}

} // namespace MasterObject
