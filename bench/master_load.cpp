#include "bench/bench.h"
#include "core/game_data_manager.h"
#include "data/master/master_data_manager.h"
#include "data/master/update/master_local_data.h"
#include "engine/base/csv.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/base/zip.h"
#include "net/web/build_manager.h"
#include "support/frames.h"
#include "support/master_data.h"

namespace {

using namespace MasterObject;

constexpr size_t kRows = 100'000;

/// A sample cell made into one of another row. Numbers other than 0 get new digits, since an archive of mere copies
/// would inflate far faster than any real one.
std::string Vary(std::string cell, engine::RandomStream& random)
{
    if (engine::ParseNumber<double>(cell).value_or(0) == 0)
        return engine::Contains(cell, ",") ? '"' + cell + '"' : cell;
    for (char& digit : cell) {
        if (digit >= '0' && digit <= '9')
            digit = static_cast<char>('0' + random.Range(0, 10));
    }
    return cell;
}

/// All the sample tables, each grown in proportion until together they hold at least so many rows.
std::string ArchiveOf(size_t rows)
{
    std::vector<engine::ZipEntry> files = engine::ReadZip(SampleMasterArchive());
    size_t sampleRows = 0;
    for (const engine::ZipEntry& file : files)
        sampleRows += engine::ParseCsv(file.bytes).size() - 1;

    engine::RandomStream random;
    for (engine::ZipEntry& file : files) {
        const std::vector<engine::CsvRow> sample = engine::ParseCsv(file.bytes);
        const size_t count = sample.size() - 1;
        file.bytes = engine::Join(sample[0], ",") + "\n";
        for (size_t i = 0; i * sampleRows < count * rows; ++i) {
            engine::CsvRow row = sample[1 + i % count];
            for (std::string& cell : row)
                cell = Vary(cell, random);
            if (engine::ParseNumber<int>(row[0]))
                row[0] = std::to_string(i + 1);
            file.bytes += engine::Join(row, ",") + "\n";
        }
    }
    return engine::WriteZip(files);
}

engine::Path CachePath()
{
    return engine::Folders::Data() / "MasterData" / "version";
}

/// A cache file that holds an archive and nothing else yet. It stands in for the download.
std::string UnparsedCache(const std::string& archive)
{
    GameDataManager::SaveData(CachePath(), MasterLocalData{.data = archive});
    return engine::Files::Read(CachePath()).value();
}

/// All that a first start does once the download is in: unpacking, parsing, writing the cache, loading and indexing.
void Load(const std::string& cache)
{
    engine::Files::Remove(CachePath());
    engine::Files::Append(CachePath(), cache);
    BuildManager::Instance()->SetZantoBuildType(BuildType::Live);
    // Other routines go on for as long as the game runs, so the load's own ending is waited for.
    const engine::Object listener;
    bool ended = false;
    bool failed = false;
    const Ref<MasterDataManager> manager = MasterDataManager::Instance();
    manager->CallBackLoadMasterDataEnd.Add(&listener, [&] { ended = true; });
    manager->CallBackError.Add(&listener, [&] { ended = failed = true; });
    manager->UpdateMasterCDNData({});
    while (!ended)
        RunFrames();
    if (failed)
        throw std::runtime_error("The benchmark's tables did not load");
    IndexMasterData();
}

} // namespace

BENCH("master-load")
{
    const std::string archive = ArchiveOf(kRows);
    const std::string cache = UnparsedCache(archive);
    return bench::Ratio([&] { Load(cache); }, [&] { engine::ReadZip(archive); });
}

/// How many times longer ten times the rows take.
BENCH("master-load-growth")
{
    const std::string small = UnparsedCache(ArchiveOf(kRows / 10));
    const std::string large = UnparsedCache(ArchiveOf(kRows));
    const double smallSeconds = bench::Seconds([&] { Load(small); });
    return bench::Seconds([&] { Load(large); }) / smallSeconds;
}
