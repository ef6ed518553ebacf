/*
 * Makes battle objects by copying a bundle's template and taking the wanted component from the
 * copy, and prepares a battle's loading at both ends. The preload lists name assets that are still
 * to be loaded. The `Ready...` methods work on what is already there, the loaded templates and the
 * registered players' skills, so they have nothing to fill if called before those exist. The
 * methods keep no state in the manager: results go to the caller, to the list passed in or to the
 * pools.
 */
#include "battle/flow/item_manager.h"

#include "battle/skills/buttons/skill_buttons.h"
#include "battle/skills/skill_behaviour.h"
#include "battle/skills/zq_skill_base.h"
#include "data/master/defs/defs_asset_bundle.h"

#include "battle/ai/unit_ai_types.h"
#include "battle/effects/battle_object_effects.h"
#include "battle/guns/bullet_gun.h"
#include "battle/guns/gun_state.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/status_effects/status_effect_pool.h"
#include "battle/units/health_system.h"
#include "core/debug.h"
#include "data/assets/asset_pool.h"
#include "data/assets/resource_manager.h"
#include "data/battle/unit_info.h"
#include "data/master/rows/battles.h"
#include "data/master/rows/cars.h"
#include "data/master/rows/characters.h"
#include "data/master/tables/csv_manager.h"
#include "data/master/tables/map_tables.h"
#include "data/master/tables/unit_tables.h"
#include "engine/base/text.h"
#include "net/web/records/character_records.h"
#include "presentation/models/item_models.h"

#include <set>

using MasterData::MasterCharacterInfo;

ENGINE_REGISTER(ItemManager)

Ref<BulletGun> ItemManager::CreateBattleGun(const Shared<cGunInfo>& info, Ref<SceneObject>& model) const
{
    // Cleared first, so a refused `info` cannot leave the caller holding the model of an earlier
    // call.
    model = nullptr;
    // A gun without a stat record or an action template name is turned down without a log line;
    // the error below is for a template that was named but could not be used.
    if (!info || !info->stat || info->stat->gunActionTemplate.empty())
        return {};
    model = ItemModels::Copy(info->gunTemplate_assetBundleName, info->gunTemplate, LoadedAssetType::InGameAsset);
    const cGunStat& stat = *info->stat;
    const Ref<SceneObject> action =
        ItemModels::Copy(stat.gunActionTemplate_assetBundleName, stat.gunActionTemplate, LoadedAssetType::InGameAsset);
    const Ref<BulletGun> gun = action ? action->GetComponent<BulletGun>() : nullptr;
    if (!gun) {
        Debug::LogErrorFormat("Can't Load BattleGun Prefab!! : {0} {1}", stat.gunActionTemplate_assetBundleName,
                              stat.gunActionTemplate);
        // The copy may exist and still lack a `BulletGun`. Nothing else refers to it at that
        // point, so it is destroyed here rather than left in the scene.
        if (action)
            action->Destroy();
    }
    return gun;
}

Ref<GunStateCommander> ItemManager::CreateGunStateCommander(std::string_view fireType) const
{
    // The fire type's name is used unchanged as the asset name in "battle_state", so the two have
    // to agree.
    const Ref<SceneObject> commander =
        ItemModels::Copy("battle_state", std::string{fireType}, LoadedAssetType::InGameAsset);
    const Ref<GunStateCommander> found = commander ? commander->GetComponent<GunStateCommander>() : nullptr;
    // One message covers both a missing template and a copy without the component.
    if (!found)
        Debug::LogError("Can't load GunStateCommander");
    return found;
}

Ref<zqSkillBase> ItemManager::CreateSkillBase() const
{
    const Ref<SceneObject> skill =
        ItemModels::Copy(DefsAssetBundle::BattleSkill, "SkillBasePrefab", LoadedAssetType::InGameAsset);
    if (!skill)
        Debug::LogError("Can't load SkillBase");
    return skill ? skill->GetComponent<zqSkillBase>() : nullptr;
}

Ref<SkillBehaviour> ItemManager::CreateSkillBehaviour(const std::string& name) const
{
    const Ref<SceneObject> behaviour =
        ItemModels::Copy(DefsAssetBundle::BattleSkillBehaviour, name, LoadedAssetType::InGameAsset);
    if (!behaviour)
        Debug::LogError("Can't load SkillBehaviour");
    return behaviour ? behaviour->GetComponent<SkillBehaviour>() : nullptr;
}

Ref<BaseSkillButton> ItemManager::CreateSkillBtn(const std::string& assetBundleName, const std::string& btnName) const
{
    const Ref<SceneObject> button = ItemModels::Copy(assetBundleName, btnName, LoadedAssetType::InGameAsset);
    const Ref<BaseSkillButton> found = button ? button->GetComponent<BaseSkillButton>() : nullptr;
    if (!found)
        Debug::LogError("Can't load SkillBtn");
    return found;
}

Ref<SceneObject> ItemManager::CreateBattleObjectEffect(const std::string& effectName) const
{
    const Ref<SceneObject> effect = ItemModels::Copy("battle_statuseffect", effectName, LoadedAssetType::InGameAsset);
    if (!effect)
        Debug::LogError("Can't load BattleObjectEffect");
    return effect;
}

Ref<SceneObject> ItemManager::BattleObjectEffectTemplate(const std::string& effectName) const
{
    // Returns the shared template itself, not a copy. Callers must not change or destroy it, since
    // later copies are made from it.
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>("battle_statuseffect", effectName,
                                                                              LoadedAssetType::InGameAsset);
}

void ItemManager::ReadyBattleObjectEffectPools() const
{
    // Visits only templates that are loaded by now; a look loaded later is not pooled by this
    // call. Passing `true` takes in inactive children, and only effects marked `awakeLoad` are
    // readied.
    for (const Ref<SceneObject>& look : AssetPool::Instance()->LoadedTemplates(DefsAssetBundle::BattleStatusEffect)) {
        for (const Ref<BattleObjectEffect>& effect : look->GetComponentsInChildren<BattleObjectEffect>(true)) {
            if (effect->awakeLoad)
                effect->ReadyPools();
        }
    }
}

void ItemManager::ReadySkillPools() const
{
    for (const auto& [id, player] : BattlePlayerManager::Instance()->GetPlayerAll()) {
        // Players without a skill manager are passed over, as are skills without a behaviour
        // below, so a partly built roster is accepted.
        if (!player || !player->skillManager)
            continue;
        for (const auto& [key, skill] : player->skillManager->allSkills) {
            if (!skill || !skill->skillBehaviour)
                continue;
            // The steps are the `SkillStateBase` components anywhere under the behaviour's object.
            // Inactive ones are included, so a step that is switched off at this moment is pooled
            // too.
            for (const Ref<SkillStateBase>& step :
                 skill->skillBehaviour->GetObject().GetComponentsInChildren<SkillStateBase>(true))
                step->ReadyPools();
        }
    }
}

void ItemManager::ReadyStatusEffectPools() const
{
    // Gathers from all players before any pool is filled, because an effect from one player's
    // skill can land on another. If one player's skills lay effects 11 and 12 and the other's 12
    // and 13, the set holds three ids and every pool is filled for three. `looks` is a plain list,
    // so a name used by several effects appears in it several times.
    std::set<uint32_t> kinds;
    std::vector<std::string> looks;
    const auto& players = BattlePlayerManager::Instance()->GetPlayerAll();
    for (const auto& [id, player] : players) {
        if (!player || !player->skillManager)
            continue;
        for (const auto& [key, skill] : player->skillManager->allSkills)
            if (skill && skill->skillData)
                for (const auto& [seId, info] : skill->skillData->statusEffectInfos) {
                    // The id counts as a kind even when its record is empty; such an effect just
                    // adds no looks.
                    kinds.insert(seId);
                    if (info)
                        looks.insert(looks.end(), {info->EffectTemplate01, info->EffectTemplate02,
                                                   info->EffectTemplate03, info->ActionEffectTemplate01,
                                                   info->ActionEffectTemplate02, info->ActionEffectTemplate03});
                }
    }
    // The second pass gives each player's pool the same totals, including players who have no
    // skills of their own.
    for (const auto& [id, player] : players)
        if (player && player->SEManager && player->SEManager->pool) {
            player->SEManager->pool->Fill(kinds.size());
            player->SEManager->pool->FillLooks(looks);
        }
}

void ItemManager::UpdateAvataHpData(const Ref<SceneObject>& avatar, const cAvataHPInfo& info) const
{
    // `avatar` must not be null. An object without a `HealthSystem` is left alone.
    const Ref<HealthSystem> health = avatar->GetComponent<HealthSystem>();
    if (!health)
        return;
    // Sets the maximum and the recovery values only; the current hit points are not written here.
    health->maxHP = info.maxHP;
    health->recover = info.recoverHP;
    health->recoveryRatio = info.recoverRatio;
    health->recoveryStartTime = info.recoverStartHP;
}

void ItemManager::UpdateAvataHpData(const Ref<SceneObject>& avatar,
                                    const MasterData::WASObject_CharacterInfo& info) const
{
    // Turns the record's total stats into the plain form and hands it to the other overload, so
    // both write the same fields.
    UpdateAvataHpData(avatar, cAvataHPInfo{
                                  .maxHP = info.GetTotalStat(CharacterStatType::HP),
                                  .recoverHP = info.GetTotalStat(CharacterStatType::HP_REGEN),
                                  .recoverRatio = info.GetTotalStat(CharacterStatType::HP_REGEN_MAX_RATIO),
                                  .recoverStartHP = info.GetTotalStat(CharacterStatType::HP_REGEN_START_TIME),
                              });
}

// What a battle preloads

void ItemManager::GetPrepareList(std::vector<PrepareAsset>& list) const
{
    // Entries are added to the end of `list`, and what it already holds stays. The AI rigs at the
    // end are named by their enumerators, so renaming a `UNIT_AI_TYPE` value changes which asset
    // is asked for in "battle_ai".
    constexpr LoadedAssetType kKept = LoadedAssetType::MaintainAsset;
    for (const char* body : {"Shooter", "Driver"})
        list.emplace_back(LoadedAssetKey{"battle_player", body}, kKept);
    list.emplace_back(LoadedAssetKey{DefsAssetBundle::BattleSkill, "SkillBasePrefab"}, kKept);
    for (const char* part : {"StatusEffectBase", "StatusEffectAction", "StatusEffectCondition"})
        list.emplace_back(LoadedAssetKey{"battle_statuseffect", part}, kKept);
    // The tutorial's and the boss's rigs are loaded when a battle asks for them.
    for (const ZANTO::UNIT_AI_TYPE rig :
         {ZANTO::UNIT_AI_TYPE::CAR_AI_NORMAL, ZANTO::UNIT_AI_TYPE::EMPTY_AI, ZANTO::UNIT_AI_TYPE::SHOOTER_AI_NORMAL,
          ZANTO::UNIT_AI_TYPE::DRIVER_AI_NORMAL, ZANTO::UNIT_AI_TYPE::DRIVER_USER_AI_NORMAL})
        list.emplace_back(LoadedAssetKey{"battle_ai", engine::EnumName(rig)}, kKept);
}

void ItemManager::GetStoryBattlePrepareList(std::string_view spawnWave, std::vector<PrepareAsset>& list) const
{
    const auto& waves = CSVManager::Instance()->battleWaveTable;
    std::string piece;
    // Closes the piece collected so far. An empty piece is skipped, which is why brackets, doubled
    // commas and an empty list do no harm. A wave named twice adds its assets twice.
    const auto take = [&] {
        if (piece.empty())
            return;
        const std::optional<uint32_t> id = engine::ParseNumber<uint32_t>(piece);
        // Text that is not a number, an id missing from the table and a table that is not loaded
        // all end as an empty `wave`. It is logged, and the remaining ids are still read.
        const Shared<MasterData::MasterBattleWaveInfo> wave = id && waves ? waves->GetInfo(*id) : nullptr;
        if (!wave)
            Debug::LogErrorFormat("GetStoryBattlePrepareList - Invalid Wave ID : {0}", piece);
        else
            std::ranges::move(wave->GetLoadAssetKeyList(LoadedAssetType::InGameAsset), std::back_inserter(list));
        // Done for good and bad pieces alike; otherwise the next id would be joined to this one,
        // and 11 followed by 12 would read as 1112.
        piece.clear();
    };
    // For "[11,12]" the opening bracket closes an empty piece, the comma takes 11 and the closing
    // bracket takes 12. A space is not a separator and stays in its piece.
    for (const char c : spawnWave) {
        if (c == '[' || c == ']' || c == ',')
            take();
        else
            piece += c;
    }
    // Takes the last id of a list without a closing bracket, such as the 12 of "11,12". After a
    // bracket the piece is empty and this does nothing.
    take();
}
