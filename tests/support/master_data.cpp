/*
 * Fills the master tables from CSV text, singly or from the packed sample archive, and then
 * indexes them; indexing reads what is loaded, so it comes last.
 */
#include "support/master_data.h"

#include "data/master/master_table.h"
#include "data/master/master_table_classified.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/update/master_data_parser.h"
#include "engine/assets/asset.h"
#include "engine/base/zip.h"

void LoadMasterTable(std::string_view name, std::string_view csv)
{
    const RecordArray::Type rowType = MasterTable::RowTypeOf(name);
    // An unknown name throws here, before the text is parsed.
    if (!rowType)
        throw std::invalid_argument(Format("There is no table {0}", name));
    MasterTable::Instance()->LoadMasterFile(name, MasterObject::MasterDataParser::ParseCsv(csv, rowType));
}

void IndexMasterData()
{
    MasterTableClassified::Instance()->Classify();
    const Ref<CSVManager> tables = CSVManager::Instance();
    tables->clinetMode = false;
    tables->LoadTables();
    tables->LoadFromServer();
}

std::string SampleMasterArchive()
{
    return engine::Files::Read(engine::Assets::PackedFolder() / "master.zip").value();
}

void LoadSampleMasterData()
{
    // The folder and extension of an entry are dropped: `bgm.csv` would fill `master_bgm`.
    for (const engine::ZipEntry& file : engine::ReadZip(SampleMasterArchive()))
        LoadMasterTable("master_" + engine::Path{file.name}.stem().string(), file.bytes);
    IndexMasterData();
}
