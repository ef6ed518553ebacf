/*
 * Derives a gun's names, enums, stats, attack score and asset list from the raw columns of its
 * row. The rarity id leads to other rows: one gives the grade, which in turn selects upgrade
 * prices, and another gives the weights for the score. Constants and related rows are fetched from
 * the master table on every call, so nothing is cached here.
 */
#include "data/master/rows/guns.h"

#include "data/master/master_table.h"
#include "data/master/rows/columns.h"
#include "data/master/rows/scores.h"
#include "data/master/rows/skills.h"

namespace MasterData {

std::string MasterGunInfo::GetLocalName() const
{
    return Localize(LocalName);
}

std::string MasterGunInfo::GetLocalFireType() const
{
    // An empty column means there is no fire type to show, so no text is looked up.
    return FireType.empty() ? "" : Localize(FireType);
}

GunCategory MasterGunInfo::GunCategory() const
{
    return DefsGun::GetGunCategory(Category);
}

GunReloadType MasterGunInfo::GunReloadType() const
{
    // Parsed directly, not through EnumColumn, so unmatched text gives Count without an error in
    // the log.
    return ParseEnum<::GunReloadType>(ReloadType).value_or(GunReloadType::Count);
}

GunGrade MasterGunInfo::GunGrade() const
{
    return MasterTable::Instance()->GetMasterGunRarity(Rarity_TGunRarity_ID)->Grade();
}

float MasterGunInfo::GetMainStat(GunMainStatType type) const
{
    // A stat without a case here reads as 0.
    switch (type) {
    case GunMainStatType::DAMAGE: return Damage;
    case GunMainStatType::STABILITY: return Stability;
    case GunMainStatType::MAGAZINE_SIZE: return MagazineSize;
    case GunMainStatType::FIRERATE: return Firerate;
    case GunMainStatType::PIERCING: return Piercing;
    case GunMainStatType::HEAD_SHOT_MULTIPLIER: return HeadMultiplier;
    case GunMainStatType::CRITICAL_MULTIPLIER: return CriMultiplier;
    case GunMainStatType::CRITICAL_ODDS: return CriOdds;
    default: return 0;
    }
}

float MasterGunInfo::GetBaseGunScore() const
{
    const MasterTable& tables = *MasterTable::Instance();
    // The weights depend on rarity and the starting point on the league that unlocks the gun. If
    // either row is missing, the error names the gun and the score is 0.
    const Shared<MasterGunScoreInfo> weights = tables.GetMasterGunScoreInfo(Rarity_TGunRarity_ID);
    if (!weights) {
        Debug::LogErrorFormat("gunScore is Null : {0}", GetLocalName());
        return 0;
    }
    const Shared<MasterGunScoreLeagueScoreInfo> league = tables.GetMasterGunScoreLeagueScore(UnlockLeague);
    if (!league) {
        Debug::LogErrorFormat("leagueScore is Null : {0}", GetLocalName());
        return 0;
    }

    const float maxLevel = tables.GetMasterAttDefScoreValue("MaxLv");
    const float growth = tables.GetMasterAttDefScoreValue("GrowthFactor");
    // The score runs from low, the curve at the league's unlock level, to high, the curve at
    // MaxLv. Both carry the rarity weight, so it cancels in high / low and counts once in the
    // result.
    const float low = std::pow(growth, static_cast<float>(league->UnlockLevel - 1)) * weights->RarityWeight;
    const float high = std::pow(growth, maxLevel - 1) * weights->RarityWeight;
    // The gun's level on the common scale, which starts at 1.
    const float commonLevel = weights->LevelWeight * static_cast<float>(Level - 1) + 1;
    // With MaxLv 21, LevelWeight 2 and gun level 6, commonLevel is 11 and progress is 10 / 20 =
    // 0.5. If UnlockLevel is 3, the growth exponent is 2 + 18 * 0.5 = 11. Level 1 has progress 0
    // and scores exactly low times GunScoreMulti.
    const float progress = (commonLevel - 1) / (maxLevel - 1);
    return tables.GetMasterAttDefScoreValue("GunScoreMulti") * low * std::pow(high / low, progress);
}

std::vector<PrepareAsset> MasterGunInfo::GetLoadAssetKeyList(LoadedAssetType assetType) const
{
    AssetList assets{assetType};
    assets.Add(Prefab_AssetBundleName, Prefab);
    assets.Add(FireActionPrefab_AssetBundleName, FireActionPrefab);
    assets.Add(SwapBTName_AssetBundleName, SwapBTName);
    assets.Add(Crosshair_AssetBundleName, CrosshairPrefab);
    // A skill id without a row adds nothing, so guns without a skill need no special case.
    assets.AddAllOf(MasterTable::Instance()->GetMasterSkill(SkillID_TSkill_ID));
    return assets.entries;
}

uint32_t MasterGunLevelInfo::GetUpgradeGold(GunGrade gunGrade) const
{
    if (gunGrade == GunGrade::Common)
        return GoldCommon;
    // Grades other than Common and Rare pay the Epic price, so a new grade would too; GetCardCount
    // follows the same rule.
    return gunGrade == GunGrade::Rare ? GoldRare : GoldEpic;
}

uint32_t MasterGunLevelInfo::GetCardCount(GunGrade gunGrade) const
{
    if (gunGrade == GunGrade::Common)
        return CardsCommon;
    return gunGrade == GunGrade::Rare ? CardsRare : CardsEpic;
}

GunGrade MasterGunRarity::Grade() const
{
    // Text that names no grade is logged and the gun counts as Common, the cheapest column in the
    // choices above.
    return EnumColumn(Rarity, GunGrade::Common);
}

MasterGunStatsUI::MasterGunStatUIInfo MasterGunStatsUI::Item(GunStatType type) const
{
    // Pairs each stat's limit with its ratio, which the row stores in two separate groups.
    switch (type) {
    case GunStatType::DAMAGE: return {DamageBarLimit, DamageBarRatio};
    case GunStatType::FIRERATE: return {FirerateLimit, FirerateRatio};
    case GunStatType::DECREMENT: return {DecrementLimit, DecrementRatio};
    case GunStatType::PIERCING: return {ArmorPierceLimit, ArmorPierceRatio};
    case GunStatType::RELOAD_RATIO: return {ReloadLimit, ReloadRatio};
    case GunStatType::MAGAZINE_SIZE: return {MagazineLimit, MagazineRatio};
    default: return {};
    }
}

} // namespace MasterData
