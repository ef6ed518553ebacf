#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

/// Every entry of an archive, inflated, in its order. Names are as the archive gives them: check before using one as a
/// path. Throws DataError when the archive is damaged, cut short or absurdly large.
std::vector<ZipEntry> ReadZip(std::string_view archive);

/// The same entries always give the same bytes.
std::string WriteZip(std::span<const ZipEntry> entries);

} // namespace engine
