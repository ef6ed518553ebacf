/*
 * Turns rows of the gun tables into freshly made gun, stat and AI records. A lookup by id finds
 * the row and hands it to the static overload, which does the copying and also accepts a row that
 * comes from elsewhere. A gun pulls in its AI and its skill through `CSVManager`, so those tables
 * have to be filled before a gun is converted. The stats are written by four helpers, each of
 * which covers its own group of fields.
 */
#include "data/master/tables/gun_tables.h"

#include "data/master/tables/csv_manager.h"
#include "data/master/tables/skill_tables.h"
#include "engine/base/numbers.h"

using namespace MasterData;

namespace {

// Spreads the damage of a shot over its bullets: a `Damage` of 100 with a `BulletAtOnce` of 8
// gives 100 for the shot and 12.5 a bullet. A count of 0 is taken as 1, which keeps the division
// from being by zero.
void SetDamage(cGunStat& stat, const MasterGunInfo& info)
{
    stat.damage = info.Damage;
    stat.damageOneBullet = info.Damage / static_cast<float>(std::max(info.BulletAtOnce, 1u));
    stat.piercing = info.Piercing;
    stat.CriBulletOdds = info.CriBulletOdds;
    stat.criOdds = info.CriOdds;
    stat.criMultiplier = info.CriMultiplier;
    stat.headMultiplier = info.HeadMultiplier;
    stat.engineMultiplier = info.EngineMultiplier;
    stat.charMultiplier = info.CharMultiplier;
    stat.carMultiplier = info.CarMultiplier;
}

void SetFiring(cGunStat& stat, const MasterGunInfo& info)
{
    stat.fireRate = info.Firerate;
    stat.burstsCount = static_cast<int32_t>(info.BurstsCount);
    stat.chargingDuration = info.ChargingDuration;
    // The two counts are separate columns: one is the divisor used for the damage per bullet, the
    // other is carried over without entering any calculation here.
    stat.bulletCountAtOnce = static_cast<int32_t>(info.BulletAtOnce);
    stat.usageBulletCountAtOnce = static_cast<int32_t>(info.UsageBulletCountAtOnce);
    stat.accuracy = info.Accuracy;
    stat.maxSpreadRadius = info.MaxSpreadRadius;
    stat.magazineSize = engine::ToInt(info.MagazineSize);
    stat.reloadType = info.GunReloadType();
    stat.reloadFrame = static_cast<int32_t>(info.ReloadFrame);
    stat.reloadRatio = info.ReloadRatio;
}

void SetRecoil(cGunStat& stat, const MasterGunInfo& info)
{
    stat.minIncrement = info.MinIncrement;
    stat.maxIncrement = info.MaxIncrement;
    stat.maxRecoilRadius = info.MaxRecoilRadius;
    stat.recoilAngle = static_cast<float>(info.RecoilAngle);
    stat.recoilSpeed = static_cast<float>(info.RecoilSpeed);
    stat.recoilWeight = info.RecoilWeight;
    stat.decrement = info.Decrement;
    stat.detriggerDecrementBonus = static_cast<float>(info.DetriggerDecrementBonus);
    stat.cameraFollowingRatio = info.CameraFollowingRatio;

    stat.amplitudeX = info.AmplitudeX;
    stat.amplitudeZ = info.AmplitudeZ;
    stat.rotationX = info.RotationX;
    stat.rotationZ = info.RotationZ;
    stat.movementX = info.MovementX;
    stat.movementY = info.MovementY;
    stat.movementZ = info.MovementZ;
    stat.decrementRotation = info.DecrementRotation;
    stat.decrementPosition = info.DecrementPosition;
}

void SetHandling(cGunStat& stat, const MasterGunInfo& info)
{
    stat.sitTime = info.SitTime;
    stat.standTime = info.StandTime;
    stat.swapTime = info.SwapTime;
    stat.zoomRatio = info.ZoomRatio;
    stat.zoomTime = info.ZoomTime;
    stat.AnimationID = static_cast<int32_t>(info.AnimationID);
    // Any value other than 0 marks a gun as dual.
    stat.gunHandType = info.DualGun != 0 ? GunHandFireType::DualFire : GunHandFireType::SingleFire;
    stat.gunCategory = info.GunCategory();

    // These are names only; no asset is loaded during the conversion.
    stat.gunActionTemplate_assetBundleName = info.FireActionPrefab_AssetBundleName;
    stat.gunActionTemplate = info.FireActionPrefab;
    stat.scopeTemplate = info.ScopePrefab;
    stat.crosshair_AssetBundleName = info.Crosshair_AssetBundleName;
    stat.crosshairTemplate = info.CrosshairPrefab;
}

} // namespace

Shared<cGunInfo> GunTable::TocGunInfo(uint32_t id) const
{
    // An id of 0 ends in a null result without a log entry, while an unknown id such as 7 is
    // logged as "ID:7" first.
    const Shared<MasterGunInfo> row = _FindOrLog(id, "Cant find GunTableID!! : ID:{0}");
    return row ? TocGunInfo(*row) : nullptr;
}

// The gun's slot is not set here, because a gun row does not know who carries it;
// `TocShooterBaseInfo` assigns it afterwards.
Shared<cGunInfo> GunTable::TocGunInfo(const MasterGunInfo& info)
{
    auto gun = Make<cGunInfo>();
    gun->gunTemplate_assetBundleName = info.Prefab_AssetBundleName;
    gun->gunTemplate = info.Prefab;
    gun->ID = info.ID;
    gun->category = info.Category;
    gun->Icon = info.Icon;
    gun->Level = info.Level;
    gun->UnlockLeague = info.UnlockLeague;
    gun->Company_TGunCompany_ID = info.Company_TGunCompany_ID;
    gun->Rarity_TGunRarity_ID = info.Rarity_TGunRarity_ID;
    gun->stat = TocGunStat(info);
    // Stays null when the row names no AI or one that has no row, so readers of `gunAI` have to
    // allow for that.
    gun->gunAI = CSVManager::Instance()->gunAITable->TocGunAIInfo(info.FireAI_TGunAI_ID);
    // A gun has a single skill column, yet the result is a collection. It is empty when the id is
    // 0 or unknown.
    gun->skills = CSVManager::Instance()->skillTable->ToSkillInfos({info.SkillID_TSkill_ID});
    gun->SwapBTName_AssetBundleName = info.SwapBTName_AssetBundleName;
    gun->SwapBTName = info.SwapBTName;
    return gun;
}

// The helpers write to different fields and read only from `info`, so their order does not matter.
// A field added to `cGunStat` needs a line in one of them, or it keeps its default.
Shared<cGunStat> GunTable::TocGunStat(const MasterGunInfo& info)
{
    auto stat = Make<cGunStat>();
    SetDamage(*stat, info);
    SetFiring(*stat, info);
    SetRecoil(*stat, info);
    SetHandling(*stat, info);
    return stat;
}

Shared<cGunAIInfo> GunAITable::TocGunAIInfo(uint32_t id) const
{
    const Shared<MasterGunAIInfo> row = _FindOrLog(id, "Cant find GunAIID!! : ID:{0}");
    return row ? TocGunAIInfo(*row) : nullptr;
}

Shared<cGunAIInfo> GunAITable::TocGunAIInfo(const MasterGunAIInfo& info)
{
    // Designated initializers must follow the order in which `cGunAIInfo` declares its fields, so
    // reordering the struct means reordering this list.
    return Make<cGunAIInfo>({
        .ID = info.ID,
        .Desc = info.Desc,
        .FireTermSecMin = info.FireTermSecMin,
        .FireTermSecMax = info.FireTermSecMax,
        .FireSequentialMin = info.FireSequentialMin,
        .FireSequentialMax = info.FireSequentialMax,
        .CrouchFreMinRatio = info.CrouchFreMinRatio,
        .CrouchFreMaxRatio = info.CrouchFreMaxRatio,
        .AggressiveMinRatio = info.AggressiveMinRatio,
        .AggressiveMaxRatio = info.AggressiveMaxRatio,
    });
}
