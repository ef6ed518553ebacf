// Unpacks any bytes as the master archive, and parses what comes out.
#include "data/master/update/master_archive.h"
#include "data/master/master_table.h"
#include "engine/base/log.h"

#include <filesystem>

// Inflates the archive's entries in turn and parses each under a table name made from its file
// name, so "x/gun.csv" is read as "master_gun".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::PrintFrom(engine::LogLevel::Exception);
    // The try spans the loop, so a std::runtime_error from one entry leaves those after it unread.
    try {
        MasterObject::MasterArchive archive{{reinterpret_cast<const char*>(data), size}};
        for (size_t i = 0; i < archive.Count(); ++i)
            MasterTable::GetParsedMasterData("master_" + std::filesystem::path{archive.Name(i)}.stem().string(),
                                             archive.Inflate(i));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
