/*
 * Builds battle records from a lobby profile and its master rows, then writes the battle server's
 * ids onto them. TocPlayerInfo is the root of the first path: it calls the converters for player
 * data, shooters, driver and car, and these call the ones for guns, skills and status effects. The
 * converters read the shared master tables, and the choice of personality also reads the local
 * user's data. A shooter, car or gun without a master row comes back as null, so its absence has
 * to be tested. The mapping functions come last, since they write into records that already exist.
 */
#include "battle/flow/battle_data_convertor.h"

#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/units/cars/zanto_car.h"
#include "battle/units/shooters/shooter_base.h"
#include "data/battle/ai_info.h"
#include "data/battle/gun_info.h"
#include "data/battle/skill_info.h"
#include "data/master/master_table.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/guns.h"
#include "data/master/rows/league.h"
#include "data/master/rows/skills.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/gun_tables.h"
#include "data/master/tables/skill_tables.h"
#include "data/master/tables/unit_tables.h"
#include "engine/base/numbers.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "net/web/records/character_records.h"
#include "net/web/records/gun_records.h"
#include "net/web/records/league_records.h"

using namespace MasterData;

namespace BattleDataConvertor {

namespace {

// Files each skill under its own id. A master row has a fixed number of skill columns and 0 marks
// an empty one, so the ids 101, 0 and 205 lead to two lookups, for 101 and 205.
void AddSkills(SkillInfos& skills, std::initializer_list<uint32_t> ids)
{
    for (const uint32_t id : ids) {
        if (id == 0)
            continue;
        // TocSkillInfo has logged an unknown id by now, so it is dropped here and no null skill
        // enters the container.
        if (const Shared<cSkillInfo> skill = TocSkillInfo(id))
            skills.Add(static_cast<int32_t>(id), skill);
    }
}

// The fallback of TocShooterAIInfo when no league row matches or its pool yields nothing, so a
// shooter's AI record is never null. Every call makes a new record, so changing one shooter's
// values leaves the others alone.
Shared<cShooterAIInfo> DefaultPersonality()
{
    auto ai = Make<cShooterAIInfo>();
    ai->BehaviourTreeTemplate = "SHOOTER_AI_NORMAL";
    ai->Sensitivity = 0.5f;
    ai->CrouchFrequencyTime = 5;
    ai->Aggresiveness = 0.6f;
    ai->Accuracy = 0.8f;
    ai->CoreTargetRate = 1;
    ai->AimSpeed = 0.9f;
    ai->Careful = 0.2f;
    ai->FireTermSecMin = 0;
    ai->FireTermSecMax = 1;
    ai->FireSequentialMin = 0;
    ai->FireSequentialMax = 1;
    return ai;
}

// The step through uint32_t cuts off the upper half: 4294967301, which is 2 to the power of 32
// plus 5, becomes 5. Values that differ only in the upper half become equal, and a low half of
// 2147483648 or more comes out negative.
int32_t Low32(uint64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

} // namespace

// The player data is always made, and MappingcPlayerInfo relies on that by using it without a
// test. The list of shooters may be empty and the car null, which that function does test.
Shared<cPlayerInfo> TocPlayerInfo(const UserData& userData)
{
    auto info = Make<cPlayerInfo>();
    info->playerData = TocPlayerData(userData);
    info->shooters = TocShooterInfos(userData);
    if (userData.selectedDriver) {
        info->driver = TocDriverInfo(*userData.selectedDriver);
        // The gun is added here because TocDriverInfo is given the driver alone and not the
        // profile's choice of gun. The chain of pointers needs no test, since TocDriverInfo always
        // makes the base record.
        if (userData.selectedDriverGun)
            info->driver->shooterBaseInfo->gunInfos.push_back(TocGunInfo(*userData.selectedDriverGun, GunSlot::Slot1));
    }
    info->carInfo = TocCarInfo(userData);
    return info;
}

Shared<cPlayerData> TocPlayerData(const UserData& userData)
{
    auto data = Make<cPlayerData>();
    // This id holds only until MappingcPlayerInfo writes the server's player id over it.
    data->player_id = Low32(userData.account_idx);
    data->localUser = userData.localUser;
    data->team = userData.team;
    data->itemInfos = TocBattleItemInfos(userData);
    data->playerName = userData.user_nickname();
    // A profile without a nickname goes by the name of its selected shooter. With no shooter or no
    // master row either, the name stays empty.
    if (data->playerName.empty() && userData.selectedShooter)
        if (const auto row = userData.selectedShooter->Master())
            data->playerName = row->Name;
    return data;
}

// A profile gives one shooter at most, although the record holds a list; MappingcPlayerInfo
// accordingly numbers only the front entry.
std::vector<Shared<cShooterInfo>> TocShooterInfos(const UserData& userData)
{
    const Shared<cShooterBaseInfo> base = TocShooterBaseInfo(userData);
    // An empty list, not a list with a null record in it, tells that there is no usable shooter.
    if (!base)
        return {};
    auto shooter = Make<cShooterInfo>();
    shooter->shooterBaseInfo = base;
    return {shooter};
}

// Joins three sources: the character's master row for names, assets and time ratios, the row of
// its level for skills, and the profile for hit points, guns and costumes. The result is null when
// no shooter is selected or its master row is missing.
Shared<cShooterBaseInfo> TocShooterBaseInfo(const UserData& userData)
{
    const auto& character = userData.selectedShooter;
    const Shared<MasterCharacterInfo> row = character ? character->Master() : nullptr;
    if (!row)
        return nullptr;
    auto base = Make<cShooterBaseInfo>();
    base->characterID = row->CharacterID;
    base->characterLevel = character->character_level;
    base->name = row->Name;
    base->characterAssetBundleName = row->AssetBundle;
    base->characterAssetName = row->Prefab;
    base->SitTimeRatio = row->SitTimeRatio;
    base->StandTimeRatio = row->StandTimeRatio;
    base->SwapTimeRatio = row->SwapTimeRatio;
    base->ReloadTimeRatio = row->ReloadTimeRatio;
    base->AIInfo = TocShooterAIInfo(userData);
    // Skills depend on the level, so they come from a second lookup by id and level. When that row
    // is missing the shooter is still built, only without skills.
    if (const auto levelRow =
            MasterTable::Instance()->GetMasterCharacterInfo(userData.character_master_id, character->character_level))
        AddSkills(base->skills,
                  {levelRow->SkillID1, levelRow->SkillID2, levelRow->SkillID3, levelRow->SkillID4, levelRow->SkillID5});
    base->hpInfo = TocAvataHPInfo(*character);
    base->gunInfos = TocGunInfos(userData);
    base->costumeInfos = ToShootersAvataCostumeInfos(userData);
    base->nUnitId = kProfileUnitId;
    return base;
}

// The choice takes two steps: the league, the kind of streak and its length select a row, and that
// row's PoolID names the pool from which the AI table draws at random. Two calls for the same user
// can therefore give different personalities.
Shared<cShooterAIInfo> TocShooterAIInfo(const UserData& /*userData*/)
{
    // The personality follows the local player's league and streaks, whichever profile is converted.
    const Ref<LocalUserData> local = LocalUserData::Instance();
    const uint32_t win = local->user_win_streak;
    const uint32_t lose = local->user_lose_streak;
    // A tie counts as winning, so streaks of 0 and 0 ask for the winning row of length 0. With 2
    // wins and 3 losses the lookup asks for the losing row of length 3.
    const bool isWin = win >= lose;
    // A user without a league is looked up as league 0, and if that finds no row the default
    // personality applies.
    const uint32_t league = local->league ? local->league->league_master_id : 0;
    const auto dummy = MasterTable::Instance()->GetMasterLeagueDummy(league, isWin, isWin ? win : lose);
    if (dummy)
        if (auto picked = CSVManager::Instance()->aiTable->GetRandomAIInfo(dummy->PoolID))
            return picked;
    return DefaultPersonality();
}

// Takes the totals of the character and reads no master row itself. Note that recoverStartHP is
// filled from the stat for the regeneration start time, not from an amount of hit points.
Shared<cAvataHPInfo> TocAvataHPInfo(const WASObject_CharacterInfo& character)
{
    auto hp = Make<cAvataHPInfo>();
    hp->maxHP = character.GetTotalStat(CharacterStatType::HP);
    hp->recoverHP = character.GetTotalStat(CharacterStatType::HP_REGEN);
    hp->recoverRatio = character.GetTotalStat(CharacterStatType::HP_REGEN_MAX_RATIO);
    hp->recoverStartHP = character.GetTotalStat(CharacterStatType::HP_REGEN_START_TIME);
    return hp;
}

// A gun that is not selected or has no master row leaves no gap in the list. With only the second
// gun chosen, the list has one entry at index 0 that is marked Slot2, so read the slot field and
// not the position.
std::vector<Shared<cGunInfo>> TocGunInfos(const UserData& userData)
{
    std::vector<Shared<cGunInfo>> guns;
    if (userData.selectedShooterGun1)
        if (auto gun = TocGunInfo(*userData.selectedShooterGun1, GunSlot::Slot1))
            guns.push_back(gun);
    if (userData.selectedShooterGun2)
        if (auto gun = TocGunInfo(*userData.selectedShooterGun2, GunSlot::Slot2))
            guns.push_back(gun);
    return guns;
}

// Head and body are looked up separately, so one can be present without the other. The costume ids
// belong to the selected shooter, and without one the result is empty.
cShooterBaseInfo::Costumes ToShootersAvataCostumeInfos(const UserData& userData)
{
    cShooterBaseInfo::Costumes costumes;
    if (!userData.selectedShooter)
        return costumes;
    const auto add = [&](DefsCostume::COSTUME_AVATA_TYPE type, uint32_t costumeId) {
        // A costume that is not owned or has no row leaves the body's own look.
        const auto owned = userData.GetCostumeInfoByCostumeID(costumeId);
        const auto row = owned ? owned->Master() : nullptr;
        if (!row)
            return;
        auto costume = CostumeTable::TocAvataCostumeInfo(*row);
        // The type is set after the conversion, so that the record agrees with the key it is filed
        // under.
        costume->costumeType = type;
        costumes.Add(type, costume);
    };
    add(DefsCostume::COSTUME_AVATA_TYPE::Head, userData.selectedShooter->head_costume_master_id);
    add(DefsCostume::COSTUME_AVATA_TYPE::Body, userData.selectedShooter->body_costume_master_id);
    return costumes;
}

// Unlike the shooter's converter this never returns null. Without a master row the driver still
// has its id, level and hit points, but no name, asset or skill times are filled in.
Shared<cDriverInfo> TocDriverInfo(const DriverInfo& driver)
{
    auto info = Make<cDriverInfo>();
    auto base = Make<cShooterBaseInfo>();
    base->characterID = driver.character_master_id;
    base->characterLevel = driver.character_level;
    const Shared<MasterCharacterInfo> row = driver.Master();
    if (row) {
        base->name = row->Name;
        base->characterAssetBundleName = row->AssetBundle;
        base->characterAssetName = row->Prefab;
        info->driverSkillCoolTime = row->DriverCooltime;
        info->driverShootDuration = row->DriverShootDuration;
    }
    // The driver gets an AI record without a drawn personality, and a hit point record in which
    // only the maximum is set. Both are made so that the base record has the same parts as a
    // shooter's.
    base->AIInfo = Make<cShooterAIInfo>();
    base->hpInfo = Make<cAvataHPInfo>();
    base->hpInfo->maxHP = driver.GetTotalStat(CharacterStatType::HP);
    info->shooterBaseInfo = base;
    return info;
}

// Null when no car is selected or its master row is missing. The master row gives sound,
// malfunction points, wait times and distance, while hit points and mobility are the totals of the
// owned car.
Shared<cCarInfo> TocCarInfo(const UserData& userData)
{
    const auto& car = userData.selectedCar;
    const Shared<MasterCarInfo> row = car ? car->MasterCar() : nullptr;
    if (!row)
        return nullptr;
    auto info = Make<cCarInfo>();
    info->SoundIdx = row->SoundIdx;
    info->MalfunctionPoint1 = row->MalfunctionPoint1;
    info->MalfunctionPoint2 = row->MalfunctionPoint2;
    auto skin = Make<cCarSkinInfo>();
    // Bundle and model are asked of the owned car and not read from its master row.
    skin->assetBundleName = car->AssetBundleName();
    skin->assetName = car->ModelAssetName();
    info->skinInfo.push_back(skin);
    info->maxHP = car->GetTotalStat(CarStatType::HP);
    // The stat record is not made here, so cCarInfo has to create it together with itself.
    info->stat->mobility = car->GetTotalStat(CarStatType::Mobility);
    info->stat->WaitTimeMin = row->WaitTimeMin;
    info->stat->WaitTimeMax = row->WaitTimeMax;
    info->stat->Distance = row->Distance;
    // As with the shooter, the skills belong to the level, and a missing level row gives a car
    // without skills.
    if (const auto levelRow = MasterTable::Instance()->GetMasterCarInfo(userData.car_master_id, car->car_level))
        AddSkills(info->skills, {levelRow->SkillID1, levelRow->SkillID2, levelRow->SkillID3});
    info->nUnitId = kProfileUnitId;
    return info;
}

std::vector<Shared<cBattleItemInfo>> TocBattleItemInfos(const UserData& /*userData*/)
{
    return {};
}

// The master row supplies the prefab, the fire AI and the swap names, and the owned gun supplies
// category, skill and stats. Null means that the row is missing; TocGunInfos leaves such a gun
// out.
Shared<cGunInfo> TocGunInfo(const WAS_GunInfo& gun, GunSlot slot)
{
    const Shared<MasterGunInfo> row = gun.MasterGun();
    if (!row)
        return nullptr;
    auto info = Make<cGunInfo>();
    info->gunTemplate_assetBundleName = row->Prefab_AssetBundleName;
    info->gunTemplate = row->Prefab;
    info->ID = row->ID;
    info->category = gun.gun_category;
    info->slot = slot;
    info->stat = TocGunStat(gun);
    if (const uint32_t skill = gun.SkillID())
        AddSkills(info->skills, {skill});
    info->gunAI = CSVManager::Instance()->gunAITable->TocGunAIInfo(row->FireAI_TGunAI_ID);
    info->SwapBTName_AssetBundleName = row->SwapBTName_AssetBundleName;
    info->SwapBTName = row->SwapBTName;
    return info;
}

Shared<cGunStat> TocGunStat(const WAS_GunInfo& gun)
{
    // The fixed parameters of the master row, then every stat as the server's total.
    const Shared<MasterGunInfo> row = gun.MasterGun();
    // The order matters: the row's values go in first and the totals below overwrite them. A field
    // that is not assigned below keeps the value from the row, or the default of cGunStat when
    // there is no row.
    Shared<cGunStat> stat = row ? GunTable::TocGunStat(*row) : Make<cGunStat>();
    const auto total = [&](GunStatType type) { return gun.GetTotalStat(type); };
    stat->CriBulletOdds = total(GunStatType::CRITICAL_BULLET_ODDS);
    stat->accuracy = total(GunStatType::ACCURACY);
    stat->carMultiplier = total(GunStatType::CAR_MULTIPLIER);
    stat->charMultiplier = total(GunStatType::CHARACTER_MULTIPLIER);
    stat->criMultiplier = total(GunStatType::CRITICAL_MULTIPLIER);
    stat->criOdds = total(GunStatType::CRITICAL_ODDS);
    stat->damage = total(GunStatType::DAMAGE);
    // One shot's damage is shared by its pellets: a total of 120 with BulletAtOnce at 8 gives 15
    // for each. A missing row or a count of 0 keeps the whole damage and avoids a division by
    // zero. The total damage has to be assigned before this.
    const float pellets = row ? static_cast<float>(row->BulletAtOnce) : 0;
    stat->damageOneBullet = pellets > 0 ? stat->damage / pellets : stat->damage;
    stat->decrement = total(GunStatType::DECREMENT);
    stat->engineMultiplier = total(GunStatType::ENGINE_MULTIPLIER);
    stat->fireRate = total(GunStatType::FIRERATE);
    stat->headMultiplier = total(GunStatType::HEAD_SHOT_MULTIPLIER);
    stat->maxRecoilRadius = total(GunStatType::MAX_RECOIL_RADIUS);
    stat->maxSpreadRadius = total(GunStatType::MAX_SPREAD_RADIUS);
    stat->piercing = total(GunStatType::PIERCING);
    stat->reloadRatio = total(GunStatType::RELOAD_RATIO);
    stat->sitTime = total(GunStatType::SIT_TIME);
    stat->standTime = total(GunStatType::STAND_TIME);
    stat->swapTime = total(GunStatType::SWAP_TIME);
    // The fraction is cut before the conversion, so a total of 30.9 gives 30 rounds however ToInt
    // rounds.
    stat->magazineSize = engine::ToInt(std::trunc(total(GunStatType::MAGAZINE_SIZE)));
    stat->gunCategory = gun.GunCategory();
    stat->zoomTime = total(GunStatType::ZOOM_TIME);
    return stat;
}

// Copies the row, then turns its status effect ids into full records. The raw ids are kept as
// well, so an id field can name an effect that has no entry in statusEffectInfos because its row
// or one of its conditions was missing.
Shared<cSkillInfo> TocSkillInfo(uint32_t id)
{
    const Shared<MasterSkill> row = CSVManager::Instance()->skillTable->GetInfo(id);
    if (!row) {
        Debug::LogError("Error! BattleDataConvertor - Invalid SkillID!!");
        return nullptr;
    }
    auto skill = Make<cSkillInfo>();
    skill->skillId = row->ID;
    skill->skillTypeID = row->SkillTypeID;
    skill->skillGroupID = row->SkillGroupID;
    // The table holds enum values as plain numbers. The casts do not check the range, so a number
    // that the enum does not list passes through unchanged.
    skill->skillType = static_cast<SKILL_ACTION_TYPE>(row->SkillType);
    skill->skillCoolType = static_cast<SKILL_COOL_TYPE>(row->CoolType);
    // A StackMax of 0 still gives one charge, while 3 stays 3.
    skill->maxChargeCount = row->StackMax == 0 ? 1 : row->StackMax;
    skill->coolTime = row->CoolTime;
    skill->skillEffect = row->SkillEffect;
    skill->BTNPosition = row->BTNPosition;
    skill->Skill_AssetBundleName = row->Skill_AssetBundleName;
    skill->SkillBTName = row->SkillBTName;
    skill->skillBtnTemplate = row->SkillBtnPrefab;
    skill->skillIcon = row->Icon;
    skill->tier = row->Tier;
    skill->conditionToUse = static_cast<SKILL_USE_CONDITION>(row->ConditionToUse);
    skill->behaviourName = row->BehaviourName;
    skill->DamageEffectID_1 = row->DamageEffectID_1;
    skill->DamageEffectID_2 = row->DamageEffectID_2;
    skill->SpawnEffectID_1 = row->SpawnEffectID_1;
    skill->SpawnEffectID_2 = row->SpawnEffectID_2;
    skill->SpawnEffectID_3 = row->SpawnEffectID_3;
    skill->StatusEffectID_1 = row->StatusEffectID_1;
    skill->StatusEffectID_2 = row->StatusEffectID_2;
    skill->StatusEffectID_3 = row->StatusEffectID_3;
    const auto& effects = *CSVManager::Instance()->skill_Status_EffectTable;
    // A bad effect is passed over instead of ending the conversion, so it costs the skill that
    // effect only.
    for (const uint32_t effectId : {row->StatusEffectID_1, row->StatusEffectID_2, row->StatusEffectID_3}) {
        if (effectId == 0)
            continue;
        const Shared<MasterSkillStatusEffect> effectRow = effects.GetInfo(effectId);
        if (!effectRow) {
            Debug::LogError(Format("Skill status Effect is NULL!! : {0}", effectId));
            continue;
        }
        if (auto effect = TocSatausEffectInfo(*effectRow))
            skill->statusEffectInfos.Add(effect->SEId, effect);
    }
    return skill;
}

// Needs all three conditions, because each is dereferenced further down. If one is missing the
// whole effect is refused with null, and TocSkillInfo then leaves it out.
Shared<cSatausEffectInfo> TocSatausEffectInfo(const MasterSkillStatusEffect& row)
{
    const auto& conditions = *CSVManager::Instance()->skill_ConditionTable;
    const auto start = conditions.GetInfo(row.StartConditionID);
    const auto update = conditions.GetInfo(row.UpdateConditionID);
    const auto end = conditions.GetInfo(row.EndConditionID);
    if (!start || !update || !end) {
        Debug::LogError(Format("Skill status Effect condition is missing!! : {0}", row.StatusEffectID));
        return nullptr;
    }
    auto effect = Make<cSatausEffectInfo>();
    effect->SEId = row.StatusEffectID;
    effect->desc = row.Name;
    effect->descShort = row.DescShort;
    effect->CrossHairIndicator = row.CrossHairIndicator != 0;
    effect->icon_AssetBundleName = row.Icon_AssetBundleName;
    effect->icon = row.Icon;
    effect->buffType = static_cast<StatusEffectBuffType>(row.Type);
    effect->EffectTemplate01 = row.EffectPrefab01;
    effect->EffectTemplate02 = row.EffectPrefab02;
    effect->EffectTemplate03 = row.EffectPrefab03;
    effect->ActionEffectTemplate01 = row.ActionEffectPrefab01;
    effect->ActionEffectTemplate02 = row.ActionEffectPrefab02;
    effect->ActionEffectTemplate03 = row.ActionEffectPrefab03;
    effect->statusEffectBehaviourName = row.StatusEffectBehaviourName;
    effect->action = TocSEActionInfo(row);
    effect->startCondition = TocSEConditionInfo(*start);
    effect->updateCondition = TocSEConditionInfo(*update);
    effect->endCondition = TocSEConditionInfo(*end);
    // The next effects stay ids and are not converted here, so effects that name one another
    // cannot send the conversion round in a loop.
    effect->nextSEId01 = static_cast<int32_t>(row.NextSE1);
    effect->nextSEId02 = static_cast<int32_t>(row.NextSE2);
    effect->nextSEId03 = static_cast<int32_t>(row.NextSE3);
    effect->nextSEId04 = static_cast<int32_t>(row.NextSE4);
    effect->nextSEId05 = static_cast<int32_t>(row.NextSE5);
    return effect;
}

sSEActionInfo TocSEActionInfo(const MasterSkillStatusEffect& row)
{
    // The values are passed by position, so their order has to match sSEActionInfo. The explicit
    // cast is there because braces reject an implicit narrowing conversion.
    return {static_cast<StatusEffectActionFuntionType>(row.What), static_cast<float>(row.Value1), row.Value2,
            row.Value3, row.Value4};
}

sSEConditionInfo TocSEConditionInfo(const MasterSkillStatusEffectCondition& row)
{
    // The id travels with the function and its values, so the condition can still be traced to its
    // row. These too are passed by position.
    return {row.ConditionID, static_cast<StatusEffectCondtionFuntionType>(row.Condition), row.Value1, row.Value2,
            row.Value3};
}

ZantoPacket::UnitIDInfo ToUnitIDInfo(const ZantoPacket::SpawnedContextInfo& context)
{
    return context.unit_id_info;
}

// BattlePlayerManager::AwakePlayer takes this kind of key to find a waiting player. Type and id
// belong together, so the same id under another type is a different key.
SpawnInfoId ToSpawnInfoId(const ZantoPacket::SpawnedContextInfo& context)
{
    return {context.spawn_type, Low32(context.spawn_id)};
}

// Only the player data is required; a shooter, driver or car that the profile lacked is skipped.
// The side is worked out once, so the local team must be known before the call: if it is 1, a
// player of team 1 becomes FRIENDLY and one of team 2 ENEMY.
void MappingcPlayerInfo(cPlayerInfo& record, const ZantoPacket::UnitIDInfo& ids)
{
    cPlayerData& data = *record.playerData;
    data.player_id = ids.player_id;
    data.teamNum = ids.team_id;
    data.team =
        ids.team_id == BattlePlayerInfoHolder::Instance()->LocalTeamId() ? BATTLE_TEAM::FRIENDLY : BATTLE_TEAM::ENEMY;
    if (!record.shooters.empty() && record.shooters.front() && record.shooters.front()->shooterBaseInfo)
        record.shooters.front()->shooterBaseInfo->nUnitId = ids.shooter_id;
    if (record.driver && record.driver->shooterBaseInfo)
        record.driver->shooterBaseInfo->nUnitId = ids.driver_id;
    if (record.carInfo)
        record.carInfo->nUnitId = ids.car_id;
}

void MappingPlayer(ZANTO::Player& player, const ZantoPacket::UnitIDInfo& ids)
{
    // The record is written first, so that the layers and the skill manager are set up with the
    // new ids and team already in place.
    MappingcPlayerInfo(*player.playerInfo, ids);
    player.InitLayer();
    if (player.skillManager)
        player.skillManager->RebindSkillId();
    // The units may hold records of their own.
    const auto rename = [](const Ref<Unit>& unit, int32_t id) {
        // A player may have no such unit, or one without a base record, and is then left as it is.
        if (unit && unit->unitBaseInfo)
            unit->unitBaseInfo->nUnitId = id;
    };
    // Where a unit shares its record with the player, this writes the same id a second time and
    // changes nothing.
    rename(player.GetMainShooter(), ids.shooter_id);
    rename(player.GetCar(), ids.car_id);
    rename(player.GetMainDriver(), ids.driver_id);
}

} // namespace BattleDataConvertor
