// Unpacks any bytes as the master archive, and parses what comes out.
#include "data/master/update/master_archive.h"
#include "data/master/master_table.h"
#include "engine/base/log.h"
#include "support/temporary_folder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TemporaryFolder root;
    const engine::Path folder = root.Path() / "TempData";
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    try {
        for (const engine::Path& file :
             MasterObject::UnpackArchive({reinterpret_cast<const char*>(data), size}, folder))
            MasterTable::GetParsedMasterData("master_" + file.stem().string(), file);
    } catch (const std::runtime_error&) {
    }

    for (const auto& written : std::filesystem::directory_iterator{root.Path()}) {
        if (written.path() != folder)
            std::abort();
    }
    return 0;
}
