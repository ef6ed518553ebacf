#pragma once

#include "engine/base/zip.h"

#include <vector>

namespace MasterObject {

/// The tables of a master archive: its top-level files in archive order, the first of each name. Each is inflated only
/// when it is asked for, so that a table can be parsed while its text is still in the cache and let go before the next
/// takes room. The archive's bytes must outlive it.
class MasterArchive {
public:
    /// Throws when the archive is damaged, holds no such file or names a file outside its folder.
    explicit MasterArchive(std::string_view archive);

    size_t Count() const { return _files.size(); }
    const std::string& Name(size_t index) const { return _files.at(index).name; }
    /// Throws when the file is damaged, or the archive absurdly large.
    std::string Inflate(size_t index);

private:
    struct File {
        std::string name;
        size_t entry; ///< Its place in the archive.
    };

    engine::ZipReader _reader;
    std::vector<File> _files;
};

} // namespace MasterObject
