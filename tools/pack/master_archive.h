#pragma once

#include "engine/base/zip.h"

/// The archive of master tables, from every "<feature>/tables/<table>.csv" among the content files. Features may each
/// add rows to one table, under the same header. Throws DataError.
std::string PackMasterArchive(const std::vector<engine::ZipEntry>& sources);
/// The same tables as files, "<table>.csv", as they are published.
std::vector<engine::ZipEntry> MasterTables(const std::vector<engine::ZipEntry>& sources);
