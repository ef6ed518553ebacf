#pragma once

#include "data/battle/player_info.h"
#include "data/master/rows/battles.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/characters.h"
#include "data/master/tables/csv_table_base.h"

class GunTable;

// Every conversion makes new records, which the caller owns. By id it gives none for an id without a row.

/// The player's own characters, by row id: one per character and level.
class CharacterTable : public RowTable<MasterData::MasterCharacterInfo> {
public:
    static constexpr char fileName[] = "Character";
    explicit CharacterTable(Source source = &MasterTable::master_character_client)
        : RowTable{source, {"UnlockUserLevel"}}
    {
    }

    Shared<cShooterInfo> TocShooterInfo(uint32_t id) const;
    Shared<cDriverInfo> TocDriverInfo(uint32_t id) const;
    Shared<cShooterInfo> TocShooterInfo(const MasterData::MasterCharacterInfo& info) const;
    Shared<cDriverInfo> TocDriverInfo(const MasterData::MasterCharacterInfo& info) const;
    Shared<cShooterBaseInfo> TocShooterBaseInfo(const MasterData::MasterCharacterInfo& info) const;

private:
    virtual const GunTable& _Guns() const;
    virtual std::string_view _MissMessage() const { return "Cant find CharacterTableID!! : ID:{0}"; }
};

/// The characters that the computer controls. They carry the guns of `GunNPCTable`.
class CharacterNPCTable : public CharacterTable {
public:
    static constexpr char fileName[] = "Character_NPC_Client";
    CharacterNPCTable() : CharacterTable{&MasterTable::master_character_npc_client} {}

private:
    const GunTable& _Guns() const override;
    std::string_view _MissMessage() const override { return "Cant find CharacterNPCTableID!! : ID:{0}"; }
};

class CostumeTable : public RowTable<MasterData::MasterCharacterCostumeInfo> {
public:
    static constexpr char fileName[] = "Costume";
    CostumeTable() : RowTable{&MasterTable::master_costume} {}

    Shared<cAvataCostumeInfo> TocAvataCostumeInfo(uint32_t id) const;
    static Shared<cAvataCostumeInfo> TocAvataCostumeInfo(const MasterData::MasterCharacterCostumeInfo& info);
};

/// The player's own cars, by row id: one per car and level.
class CarTable : public RowTable<MasterData::MasterCarInfo> {
public:
    static constexpr char fileName[] = "Car";
    explicit CarTable(Source source = &MasterTable::master_car_client) : RowTable{source, {"UnlockUserLevel"}} {}

    Shared<cCarInfo> TocCarInfo(uint32_t id) const;
    /// None when the car's default skin does not exist: there would be no body to build.
    static Shared<cCarInfo> TocCarInfo(const MasterData::MasterCarInfo& info);
};

/// The cars that the computer drives. They share the skins of the player's cars.
class CarNPCTable : public CarTable {
public:
    static constexpr char fileName[] = "Car_NPC_Client";
    CarNPCTable() : CarTable{&MasterTable::master_car_npc_client} {}
};

class CarSkinTable : public RowTable<MasterData::MasterCarSkinInfo> {
public:
    static constexpr char fileName[] = "Car_Skin";
    CarSkinTable() : RowTable{&MasterTable::master_car_skin, {"Icon_AssetBundleName"}} {}

    Shared<cCarSkinInfo> TocCarSkinInfo(uint32_t id) const;
    static Shared<cCarSkinInfo> TocCarSkinInfo(const MasterData::MasterCarSkinInfo& info);
};

/// The personalities of AI shooters, by id and by pool.
class AI_PoolTable : public RowTable<MasterData::MasterAIPoolInfo> {
public:
    static constexpr char fileName[] = "AI_Pool";
    AI_PoolTable() : RowTable{&MasterTable::master_ai_pool} {}

    Shared<cShooterAIInfo> TocShooterAIInfo(uint32_t id) const;
    static Shared<cShooterAIInfo> TocShooterAIInfo(const MasterData::MasterAIPoolInfo& info);
    /// One personality of a pool at random; none when the pool has none.
    Shared<cShooterAIInfo> GetRandomAIInfo(uint32_t poolId) const;
};

/// Whole players that the computer controls.
class PlayerTable : public RowTable<MasterData::MasterPlayerInfo> {
public:
    static constexpr char fileName[] = "Player";
    PlayerTable() : RowTable{&MasterTable::master_player} {}

    Shared<cPlayerInfo> TocPlayerInfo(uint32_t id) const;
    /// A passenger without a row is left out. The caller fills in the side and the ids that the server gave.
    static Shared<cPlayerInfo> TocPlayerInfo(const MasterData::MasterPlayerInfo& info);
};
