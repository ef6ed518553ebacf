#pragma once

#include "data/battle/player_info.h"
#include "data/battle/spawn_info_id.h"
#include "net/protocol/battle_records.h"

class UserData;
struct cGunInfo;
struct cGunStat;
struct cShooterAIInfo;
struct cSkillInfo;
struct cSatausEffectInfo;
struct sSEActionInfo;
struct sSEConditionInfo;
namespace ZANTO {
class Player;
}
namespace MasterData {
struct WAS_GunInfo;
struct WASObject_CharacterInfo;
struct DriverInfo;
struct MasterCharacterCostumeInfo;
struct MasterSkillStatusEffect;
struct MasterSkillStatusEffectCondition;
} // namespace MasterData
enum class GunSlot : int32_t;

/// Turns what the lobby knows of a player into battle records, and writes the battle server's ids onto records and
/// built players. Stats are the profile's totals as the server sent them; master rows give only fixed parameters.
namespace BattleDataConvertor {

/// The unit id that records built from a profile carry until the server's ids are mapped onto them.
inline constexpr int32_t kProfileUnitId = 10000;

/// The whole record of a profile. A missing selection leaves that part out.
Shared<cPlayerInfo> TocPlayerInfo(const UserData& userData);
Shared<cPlayerData> TocPlayerData(const UserData& userData);
std::vector<Shared<cShooterInfo>> TocShooterInfos(const UserData& userData);
Shared<cShooterBaseInfo> TocShooterBaseInfo(const UserData& userData);
/// The personality by the local player's league and streaks, or the default one.
Shared<cShooterAIInfo> TocShooterAIInfo(const UserData& userData);
Shared<cAvataHPInfo> TocAvataHPInfo(const MasterData::WASObject_CharacterInfo& character);
std::vector<Shared<cGunInfo>> TocGunInfos(const UserData& userData);
cShooterBaseInfo::Costumes ToShootersAvataCostumeInfos(const UserData& userData);
Shared<cDriverInfo> TocDriverInfo(const MasterData::DriverInfo& driver);
Shared<cCarInfo> TocCarInfo(const UserData& userData);
std::vector<Shared<cBattleItemInfo>> TocBattleItemInfos(const UserData& userData);
Shared<cGunInfo> TocGunInfo(const MasterData::WAS_GunInfo& gun, GunSlot slot);
Shared<cGunStat> TocGunStat(const MasterData::WAS_GunInfo& gun);

/// None, with an error logged, for an unknown skill. An unknown status effect is left out.
Shared<cSkillInfo> TocSkillInfo(uint32_t id);
Shared<cSatausEffectInfo> TocSatausEffectInfo(const MasterData::MasterSkillStatusEffect& row);
sSEActionInfo TocSEActionInfo(const MasterData::MasterSkillStatusEffect& row);
sSEConditionInfo TocSEConditionInfo(const MasterData::MasterSkillStatusEffectCondition& row);

ZantoPacket::UnitIDInfo ToUnitIDInfo(const ZantoPacket::SpawnedContextInfo& context);
/// The spawn id keeps its low 32 bits.
SpawnInfoId ToSpawnInfoId(const ZantoPacket::SpawnedContextInfo& context);
/// Player and team ids, the side as seen from the local team, and the unit ids of the first shooter, driver and car.
void MappingcPlayerInfo(cPlayerInfo& record, const ZantoPacket::UnitIDInfo& ids);
/// The same on a built player, with its layers and its live units.
void MappingPlayer(ZANTO::Player& player, const ZantoPacket::UnitIDInfo& ids);

} // namespace BattleDataConvertor
