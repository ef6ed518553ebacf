#pragma once

#include "data/battle/gun_info.h"
#include "data/master/rows/guns.h"
#include "data/master/tables/csv_table_base.h"

// Every conversion makes new records, which the caller owns. By id it gives none for an id without a row.

/// The guns of the player's own characters, by row id: one per gun and level.
class GunTable : public RowTable<MasterData::MasterGunInfo> {
public:
    static constexpr char fileName[] = "Gun";
    explicit GunTable(Source source = &MasterTable::master_gun_client) : RowTable{source, {"FireType", "GunForumID"}} {}

    Shared<cGunInfo> TocGunInfo(uint32_t id) const;
    static Shared<cGunInfo> TocGunInfo(const MasterData::MasterGunInfo& info);
    /// The stats of the row, before any bonus of the player's.
    static Shared<cGunStat> TocGunStat(const MasterData::MasterGunInfo& info);
};

/// The guns of characters that the computer controls.
class GunNPCTable : public GunTable {
public:
    static constexpr char fileName[] = "Gun_NPC_Client";
    GunNPCTable() : GunTable{&MasterTable::master_gun_npc_client} {}
};

class GunAITable : public RowTable<MasterData::MasterGunAIInfo> {
public:
    static constexpr char fileName[] = "GunAI";
    GunAITable() : RowTable{&MasterTable::master_gunai} {}

    Shared<cGunAIInfo> TocGunAIInfo(uint32_t id) const;
    static Shared<cGunAIInfo> TocGunAIInfo(const MasterData::MasterGunAIInfo& info);
};
