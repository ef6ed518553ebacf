/*
 * Builds a temporary content folder whose gun table is grown to the wanted number of guns, with
 * the bundles linked and the other master files packed as they were read. The ids of all guns are
 * gathered while the table is being rewritten.
 */
#include "support/content_with_guns.h"

#include "engine/base/csv.h"
#include "engine/base/text.h"
#include "engine/base/zip.h"
#include "sandbox/sandbox.h"
#include "support/master_data.h"

#include <algorithm>
#include <map>

ContentWithGuns::ContentWithGuns(size_t guns)
{
    std::filesystem::create_directory_symlink(sandbox::Options{}.content / "bundles", _folder.Path() / "bundles");
    std::vector<engine::ZipEntry> files = engine::ReadZip(SampleMasterArchive());
    for (engine::ZipEntry& file : files) {
        if (engine::Path{file.name}.stem() == "gun_client")
            file.bytes = _WithMoreGuns(file.bytes, guns);
    }
    engine::Files::Write(_folder.Path() / "master.zip", engine::WriteZip(files));
}

/// The gun table holds a row for each level of each gun.
std::string ContentWithGuns::_WithMoreGuns(const std::string& csv, size_t guns)
{
    const std::vector<engine::CsvRow> rows = engine::ParseCsv(csv);
    const std::vector<std::string>& header = rows.front();
    const auto column = [&](std::string_view name) { return size_t(std::ranges::find(header, name) - header.begin()); };
    const size_t id = column("ID"), gunId = column("GunID"), level = column("Level");
    // Ordered by gun id, so the sample's ids enter `_guns` ascending, whatever the order of the
    // rows.
    std::map<uint32_t, std::vector<engine::CsvRow>> levelsOf;
    for (size_t row = 1; row < rows.size(); ++row)
        levelsOf[engine::ParseNumber<uint32_t>(rows[row][gunId]).value()].push_back(rows[row]);
    for (const auto& [gun, levels] : levelsOf)
        _guns.push_back(gun);

    std::string grown = csv.ends_with('\n') ? csv : csv + '\n';
    // The first multiple of 100 above the highest id, so copies cannot collide with the sample:
    // 1234 gives (12 + 1) * 100 = 1300.
    const uint32_t firstCopy = (std::ranges::max(_guns) / 100 + 1) * 100;
    // A copy, because `_guns` grows in the loop and the modulo must keep cycling over the sample's
    // guns alone.
    const std::vector<uint32_t> samples = _guns;
    // Adds nothing when the sample already has enough guns; it never removes any.
    for (uint32_t copy = 0; _guns.size() < guns; ++copy) {
        const uint32_t gun = firstCopy + copy;
        for (engine::CsvRow row : levelsOf[samples[copy % samples.size()]]) {
            row[gunId] = std::to_string(gun);
            // Gun 1300 at level 5 gets row id 130005, which stays unique while levels are below
            // 100.
            row[id] = std::to_string(gun * 100 + engine::ParseNumber<uint32_t>(row[level]).value());
            for (std::string& cell : row) {
                if (engine::Contains(cell, ","))
                    cell = '"' + cell + '"';
            }
            grown += engine::Join(row, ",");
            grown += '\n';
        }
        _guns.push_back(gun);
    }
    return grown;
}
