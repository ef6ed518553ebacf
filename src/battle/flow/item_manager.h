#pragma once

#include "core/singleton.h"
#include "data/assets/prepare_asset.h"

class CarBoxPositionSet;
class PropCarBox;
class UnitProp;
class ZantoHPGauge;
struct cCarBoxInfo;
struct cPropInfo;
namespace ZANTO {
enum class BATTLE_OBJECT_TYPE : int32_t;
}
struct cAvataHPInfo;
namespace MasterData {
struct MasterCarSkinInfo;
struct MasterCharacterInfo;
struct WASObject_CharacterInfo;
} // namespace MasterData
class BaseSkillButton;
class BulletGun;
class GunStateCommander;
class zqSEActionBehaviourBase;
class zqStatusEffectAction;
class zqStatusEffectBase;
class zqStatusEffectCondition;
class RobberyCarIconUI;
class SkillBehaviour;
class zqSkillBase;
struct cGunInfo;

/// Makes the objects of a battle (the models of characters, cars and guns are `ItemModels`). Each call gives a fresh
/// copy, which belongs to the caller, or nothing when the template cannot be loaded.
class ItemManager : public Singleton<ItemManager> {
public:
    /// The gun's model (through `model`) and its fire-action object; none, logged, when either cannot be loaded.
    Ref<BulletGun> CreateBattleGun(const Shared<cGunInfo>& info, Ref<SceneObject>& model) const;
    /// A status effect's or skill's look on a battle object, from the bundle of those looks.
    Ref<SceneObject> CreateBattleObjectEffect(const std::string& effectName) const;
    /// The loaded template of a look, or none.
    Ref<SceneObject> BattleObjectEffectTemplate(const std::string& effectName) const;
    /// Pools the pieces of every status effect's look that the battle loaded, as the looks' copies would at the first
    /// effect of each kind: the loading knows every effect that the players' skills can cast.
    void ReadyBattleObjectEffectPools() const;
    /// Pools what the players' skills throw and fire, which their steps would pool at each skill's first use.
    void ReadySkillPools() const;
    /// Fills every player's pool of status effects with one built effect for each kind that the battle's skills lay.
    void ReadyStatusEffectPools() const;
    /// The commander and graph of a fire type, by the type's name.
    Ref<GunStateCommander> CreateGunStateCommander(std::string_view fireType) const;
    /// A live skill, with the template of its commander still to be copied.
    Ref<zqSkillBase> CreateSkillBase() const;
    Ref<SkillBehaviour> CreateSkillBehaviour(const std::string& name) const;
    Ref<BaseSkillButton> CreateSkillBtn(const std::string& assetBundleName, const std::string& btnName) const;

    // The parts of a live status effect, from the bundle "battle_statuseffect"; each logs when it cannot be loaded.
    Ref<zqStatusEffectBase> CreateStatusEffectBase() const;
    Ref<zqStatusEffectAction> CreateStatusEffectAction() const;
    Ref<zqStatusEffectCondition> CreateStatusEffectCondtition() const;
    Ref<zqSEActionBehaviourBase> CreateStatusEffectBehaviour(const std::string& name) const;
    /// A template of the bundle "battle_component", uncopied; none when it is missing.
    Ref<SceneObject> GetBattleComponentObject(const std::string& name) const;

    // The gold truck's lock and boxes, by their paths among the built-in templates.
    Ref<UnitProp> CreateCarLock(const Shared<cPropInfo>& info) const;
    /// The box with its whole model (shown) and its broken one.
    Ref<PropCarBox> CreateCarBox(const Shared<cCarBoxInfo>& info) const;
    Ref<SceneObject> CreateCarBoxModel(const Shared<cCarBoxInfo>& info) const;
    Ref<CarBoxPositionSet> CreateCarBoxPositionSetHolder(const std::string& name) const;
    Ref<ZantoHPGauge> CreateHpGauge(ZANTO::BATTLE_OBJECT_TYPE type) const;
    /// A car of the robbery strip, from the built-in templates.
    Ref<RobberyCarIconUI> CreateRobberyCarIconUI() const;

    /// The record's hit points and regeneration, into the health of the avatar's object.
    void UpdateAvataHpData(const Ref<SceneObject>& avatar, const cAvataHPInfo& info) const;
    void UpdateAvataHpData(const Ref<SceneObject>& avatar, const MasterData::WASObject_CharacterInfo& info) const;

    // What a battle preloads.

    /// The bodies, the skill and status-effect parts and the AI rigs that every battle uses, kept loaded.
    void GetPrepareList(std::vector<PrepareAsset>& list) const;
    /// The assets of the spawns of every wave that a map's wave list ("[11,12,13]") names; unknown ids are logged.
    void GetStoryBattlePrepareList(std::string_view spawnWave, std::vector<PrepareAsset>& list) const;

    ENGINE_COMPONENT(ItemManager, Component)
};
