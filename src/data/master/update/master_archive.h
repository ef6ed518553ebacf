#pragma once

#include "engine/base/zip.h"

#include <vector>

namespace MasterObject {

/// The top-level files of a zip archive in archive order, the first of each name. Throws when the archive is damaged,
/// holds no such file, is absurdly large or names a file outside its folder.
std::vector<engine::ZipEntry> UnpackArchive(std::string_view archive);

} // namespace MasterObject
