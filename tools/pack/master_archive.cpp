#include "tools/pack/master_archive.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

#include <map>

using namespace engine;

std::string PackMasterArchive(const std::vector<ZipEntry>& sources)
{
    std::map<std::string, std::vector<std::string>> tables;
    for (const ZipEntry& source : sources) {
        const Path path = source.name;
        if (path.parent_path().filename() != "tables")
            continue;
        std::vector<std::string> lines = Split(source.bytes, '\n');
        std::erase(lines, "");
        std::vector<std::string>& table = tables[path.filename()];
        if (lines.empty() || (!table.empty() && table.front() != lines.front()))
            throw DataError(
                Format("content/{0}: the header differs from that of the table's other files", source.name));
        table.insert(table.end(), lines.begin() + (table.empty() ? 0 : 1), lines.end());
    }

    std::vector<ZipEntry> files;
    for (const auto& [name, lines] : tables)
        files.push_back({name, Join(lines, "\n") + "\n"});
    return WriteZip(files);
}
