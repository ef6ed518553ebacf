// zanto-pack CONTENT OUTPUT: turns the content folder into what the game and the content server read.
// It packs all it can; what it finds wrong is left in "problems.txt" for the content check to report.

#include "engine/assets/packer.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "tools/pack/master_archive.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

std::vector<ZipEntry> ReadFolder(const Path& folder)
{
    std::vector<ZipEntry> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator{folder}) {
        if (entry.is_regular_file())
            files.push_back({entry.path().lexically_relative(folder), Files::Read(entry.path()).value()});
    }
    std::ranges::sort(files, {}, &ZipEntry::name);
    return files;
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc != 3)
        throw std::invalid_argument("usage: zanto-pack CONTENT OUTPUT");
    const std::vector<ZipEntry> sources = ReadFolder(argv[1]);
    PackedContent packed = PackContent(sources);
    packed.files["master.zip"] = PackMasterArchive(sources);
    for (const ZipEntry& table : MasterTables(sources))
        packed.files["tables/" + table.name] = table.bytes;
    packed.files["problems.txt"] = Join(packed.problems, "\n");

    const Path output = argv[2];
    for (const char* stale : {"bundles", "manifests", "tables", "texts"})
        Files::Remove(output / stale);
    for (const auto& [name, bytes] : packed.files)
        Files::Write(output / name, bytes);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
}
