/*
 * Builds complete characters, cars and players out of table rows. A player is the top of the tree:
 * it contains a car, a driver and shooters, and these in turn contain guns, costumes, skills and
 * AI from other tables, reached through `CSVManager`. Those tables have to be filled first,
 * because a lookup that misses leaves a part null or out instead of failing the whole. A car
 * without its skin is the exception and is not built at all.
 */
#include "data/master/tables/unit_tables.h"

#include "core/debug.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "data/master/tables/skill_tables.h"
#include "engine/ui/localization.h"

using namespace MasterData;

namespace {

/// One head and one body. A piece that is missing is left plain, and one named in the wrong column finds its place.
cShooterBaseInfo::Costumes CostumesOf(const MasterCharacterInfo& info)
{
    using enum DefsCostume::COSTUME_AVATA_TYPE;
    // Either lookup gives null for an id of 0 or one without a row, which the steps below have to
    // cope with.
    const CostumeTable& table = *CSVManager::Instance()->costumeTable;
    Shared<cAvataCostumeInfo> head = table.TocAvataCostumeInfo(info.HeadCostumeID);
    Shared<cAvataCostumeInfo> body = table.TocAvataCostumeInfo(info.BodyCostumeID);
    // Takes place before the defaults are filled in, so that a body piece in the head column moves
    // over first. If the other column was empty, `head` is null after the swap and gets the plain
    // piece next.
    if (head && head->costumeType == Body)
        std::swap(head, body);
    if (!head)
        head = Make<cAvataCostumeInfo>({.costumeType = Head});
    if (!body)
        body = Make<cAvataCostumeInfo>({.costumeType = Body});

    // From here on both pointers are set, so their types can be read without a check.
    cShooterBaseInfo::Costumes costumes{{head->costumeType, head}};
    // Fails when both columns name pieces of the same type. The character then keeps just the
    // first piece and the clash is logged.
    if (!costumes.Add(body->costumeType, body))
        Debug::LogError("Invalid CostumeData! duplicated costume type");
    return costumes;
}

} // namespace

Shared<cShooterInfo> CharacterTable::TocShooterInfo(uint32_t id) const
{
    const Shared<MasterCharacterInfo> row = _FindOrLog(id, _MissMessage());
    return row ? TocShooterInfo(*row) : nullptr;
}

Shared<cDriverInfo> CharacterTable::TocDriverInfo(uint32_t id) const
{
    const Shared<MasterCharacterInfo> row = _FindOrLog(id, _MissMessage());
    return row ? TocDriverInfo(*row) : nullptr;
}

// Has to be an instance method, unlike most row conversions here, because the guns depend on which
// table the character comes from.
Shared<cShooterInfo> CharacterTable::TocShooterInfo(const MasterCharacterInfo& info) const
{
    return Make<cShooterInfo>({.shooterBaseInfo = TocShooterBaseInfo(info)});
}

Shared<cDriverInfo> CharacterTable::TocDriverInfo(const MasterCharacterInfo& info) const
{
    // The row's own times apply only to a driver that a profile brings.
    constexpr float kSeconds = 10;
    return Make<cDriverInfo>({.shooterBaseInfo = TocShooterBaseInfo(info),
                              .driverSkillCoolTime = kSeconds,
                              .driverShootDuration = kSeconds});
}

// Shared by shooters and drivers. Each call makes a new record with its own guns, so a caller may
// change one character without affecting another made from the same row.
Shared<cShooterBaseInfo> CharacterTable::TocShooterBaseInfo(const MasterCharacterInfo& info) const
{
    auto shooter = Make<cShooterBaseInfo>();
    shooter->characterID = info.CharacterID;
    shooter->characterLevel = info.Level;
    shooter->name = info.Name;
    shooter->characterAssetBundleName = info.AssetBundle;
    shooter->characterAssetName = info.Prefab;
    shooter->SitTimeRatio = info.SitTimeRatio;
    shooter->StandTimeRatio = info.StandTimeRatio;
    shooter->SwapTimeRatio = info.SwapTimeRatio;
    shooter->ReloadTimeRatio = info.ReloadTimeRatio;
    shooter->hpInfo = Make<cAvataHPInfo>({
        .maxHP = static_cast<float>(info.HP),
        .recoverHP = static_cast<float>(info.HPRegen),
        .recoverRatio = info.HPRegenMaxRatio,
        .recoverStartHP = info.HPRegenStartTime,
    });
    // Null when the row names no AI or an unknown one.
    shooter->AIInfo = CSVManager::Instance()->aiTable->TocShooterAIInfo(info.AIID);

    // The slot belongs to the column and not to the position in `gunInfos`. If `GunID1` is 0 and
    // `GunID2` has a row, the list holds one gun, at index 0, whose slot is `Slot2`.
    for (const auto& [id, slot] : {std::pair{info.GunID1, GunSlot::Slot1}, std::pair{info.GunID2, GunSlot::Slot2}}) {
        if (const Shared<cGunInfo> gun = _Guns().TocGunInfo(id)) {
            // Writing to the gun is possible because the conversion returned a new record and not
            // the table's row.
            gun->slot = slot;
            shooter->gunInfos.push_back(gun);
        }
    }
    shooter->costumeInfos = CostumesOf(info);
    // Unused skill columns hold 0 and add nothing, so the collection may have fewer than five
    // entries.
    shooter->skills = CSVManager::Instance()->skillTable->ToSkillInfos(
        {info.SkillID1, info.SkillID2, info.SkillID3, info.SkillID4, info.SkillID5});
    return shooter;
}

const GunTable& CharacterTable::_Guns() const
{
    return *CSVManager::Instance()->gunTable;
}

// Characters from this table carry guns whose ids refer to the NPC gun table. The same id may
// stand for a different gun in the player's table.
const GunTable& CharacterNPCTable::_Guns() const
{
    return *CSVManager::Instance()->gunNpcTable;
}

Shared<cAvataCostumeInfo> CostumeTable::TocAvataCostumeInfo(uint32_t id) const
{
    const Shared<MasterCharacterCostumeInfo> row = _FindOrLog(id, "Cant find CustumeTableID!! : ID:{0}");
    return row ? TocAvataCostumeInfo(*row) : nullptr;
}

Shared<cAvataCostumeInfo> CostumeTable::TocAvataCostumeInfo(const MasterCharacterCostumeInfo& info)
{
    return Make<cAvataCostumeInfo>(
        {.costumeType = info.CostumeType(), .assetBundleName = info.AssetBundle, .assetName = info.Prefab});
}

Shared<cCarInfo> CarTable::TocCarInfo(uint32_t id) const
{
    const Shared<MasterCarInfo> row = _FindOrLog(id, "Cant find CarTable!! : ID:{0}");
    return row ? TocCarInfo(*row) : nullptr;
}

// Can return null even though the row exists, so callers of this overload have to check the result
// too.
Shared<cCarInfo> CarTable::TocCarInfo(const MasterCarInfo& info)
{
    // The skin is looked up first, so that nothing else is built for a car that has none.
    const Shared<cCarSkinInfo> skin =
        CSVManager::Instance()->carSkinTable->TocCarSkinInfo(info.DefaultSkin_TCarSkin_ID);
    if (!skin)
        return nullptr;

    auto car = Make<cCarInfo>();
    car->ID = info.ID;
    car->CarID = info.CarID;
    car->name = info.Name;
    car->localName = info.LocalName;
    car->SoundIdx = info.SoundIdx;
    car->skinInfo = {skin};
    car->maxHP = static_cast<float>(info.HP);
    *car->stat = {info.Mobility, info.WaitTimeMin, info.WaitTimeMax, info.Distance};
    car->MalfunctionPoint1 = info.MalfunctionPoint1;
    car->MalfunctionPoint2 = info.MalfunctionPoint2;
    // Comes after the skin check, so a car that is given up does not log its missing skills as
    // well.
    car->skills = CSVManager::Instance()->skillTable->ToSkillInfos({info.SkillID1, info.SkillID2, info.SkillID3});
    return car;
}

Shared<cCarSkinInfo> CarSkinTable::TocCarSkinInfo(uint32_t id) const
{
    const Shared<MasterCarSkinInfo> row = _FindOrLog(id, "Cant find CarSkinTableID!! : ID:{0}");
    return row ? TocCarSkinInfo(*row) : nullptr;
}

Shared<cCarSkinInfo> CarSkinTable::TocCarSkinInfo(const MasterCarSkinInfo& info)
{
    // Keep these in the order in which `cCarSkinInfo` declares them, as designated initializers
    // require.
    return Make<cCarSkinInfo>({
        .ID = info.ID,
        .CarID_TCar_CarID = info.CarID_TCar_CarID,
        .desc = info.Desc,
        .assetBundleName = info.Prefab_AsserBundleName,
        .assetName = info.Prefab,
    });
}

Shared<cShooterAIInfo> AI_PoolTable::TocShooterAIInfo(uint32_t id) const
{
    const Shared<MasterAIPoolInfo> row = _FindOrLog(id, "Cant find PoolTable!! : ID:{0}");
    return row ? TocShooterAIInfo(*row) : nullptr;
}

Shared<cShooterAIInfo> AI_PoolTable::TocShooterAIInfo(const MasterAIPoolInfo& info)
{
    return Make<cShooterAIInfo>({
        .ID = info.ID,
        .PoolID = info.PoolID,
        .Notes = info.Notes,
        .BehaviourTreeTemplate = info.BehaviourTreePrefab,
        .Sensitivity = info.Sensitivity,
        .CrouchFrequencyTime = info.CrouchFrequencyTime,
        .Aggresiveness = info.Aggresiveness,
        .Accuracy = info.Accuracy,
        .CoreTargetRate = info.CoreTargetRate,
        .AimSpeed = info.AimSpeed,
        .Careful = info.Careful,
        .FireTermSecMin = info.FireTermSecMin,
        .FireTermSecMax = info.FireTermSecMax,
        .FireSequentialMin = info.FireSequentialMin,
        .FireSequentialMax = info.FireSequentialMax,
    });
}

// Gathers the rows of the pool by a scan of the whole table and converts only the one that is
// drawn. An empty pool gives null and, unlike a miss by id, is not logged.
Shared<cShooterAIInfo> AI_PoolTable::GetRandomAIInfo(uint32_t poolId) const
{
    const auto row = RandomRow(_Where([poolId](const MasterAIPoolInfo& each) { return each.PoolID == poolId; }));
    return row ? TocShooterAIInfo(*row) : nullptr;
}

Shared<cPlayerInfo> PlayerTable::TocPlayerInfo(uint32_t id) const
{
    const Shared<MasterPlayerInfo> row = _FindOrLog(id, "Cant find PlayerTableID!! : ID:{0}");
    return row ? TocPlayerInfo(*row) : nullptr;
}

// Driver and passengers come from the NPC character table, and the car from the NPC car table, so
// the ids in a player row must refer to those.
Shared<cPlayerInfo> PlayerTable::TocPlayerInfo(const MasterPlayerInfo& info)
{
    auto identity = Make<cPlayerData>();
    // The row id serves as both ids, so two players made from the same row share them.
    identity->player_id = identity->playerTableId = static_cast<int32_t>(info.ID);
    identity->userType = BATTLE_USER_TYPE::AI;
    identity->spawnType = info.GetPlayerType();
    // `Name` may be a localization key or plain text. A name that is not known as a key is shown
    // as it stands.
    identity->playerName = engine::Localization::Has(info.Name) ? engine::Localize(info.Name) : info.Name;
    identity->playerCutsceneName = info.PlayerCutsceneName;

    const auto tables = CSVManager::Instance();
    auto player = Make<cPlayerInfo>();
    player->playerData = identity;
    // May be null, as may the driver below; the player is returned all the same.
    player->carInfo = tables->carNpcTable->TocCarInfo(info.CarID);
    player->driver = tables->characterNpcTable->TocDriverInfo(info.Driver);
    // Empty seats close up: with passengers 5, 0, 7 and 0 the list holds the shooters 5 and 7 at
    // indexes 0 and 1, so an index does not tell the seat.
    for (const uint32_t id : {info.Passenger1, info.Passenger2, info.Passenger3, info.Passenger4}) {
        if (const Shared<cShooterInfo> shooter = tables->characterNpcTable->TocShooterInfo(id))
            player->shooters.push_back(shooter);
    }
    return player;
}
