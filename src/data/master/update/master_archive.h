#pragma once

#include "engine/base/files.h"

#include <vector>

namespace MasterObject {

/// Empties `folder` and unpacks the top-level files of a zip archive into it. Gives their paths in archive order.
/// Throws when the archive is damaged, holds no file, is absurdly large or names a file outside the folder.
std::vector<engine::Path> UnpackArchive(std::string_view archive, const engine::Path& folder);

} // namespace MasterObject
