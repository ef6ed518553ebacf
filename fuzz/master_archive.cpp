// Unpacks any bytes as the master archive, and parses what comes out.
#include "data/master/update/master_archive.h"
#include "data/master/master_table.h"
#include "engine/base/log.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    try {
        for (const engine::ZipEntry& file : MasterObject::UnpackArchive({reinterpret_cast<const char*>(data), size}))
            MasterTable::GetParsedMasterData("master_" + std::filesystem::path{file.name}.stem().string(), file.bytes);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
