/*
 * Builds the parts of a status effect by copying templates out of an asset bundle. The four
 * creators differ only in component type, asset name and log line, and share one helper that
 * loads, instantiates and looks up the component. The last method skips that helper and hands back
 * what the loader returns, with no copy made.
 */
#include "battle/flow/item_manager.h"

#include "battle/status_effects/status_effect_action.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_behaviour.h"
#include "battle/status_effects/status_effect_condition.h"
#include "data/assets/resource_manager.h"
#include "data/assets/zanto_string.h"

namespace {

constexpr char kStatusEffectBundle[] = "battle_statuseffect";
constexpr char kBattleComponentBundle[] = "battle_component";

/// A fresh copy of the template's component, or none with the line logged.
template <class T>
Ref<T> CopyPart(std::string_view name, const char* failure)
{
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        kStatusEffectBundle, name, LoadedAssetType::InGameAsset);
    // The component is looked up in the new instance, so changes made to it stay off the loaded
    // template. A failed load skips the copy and gives null.
    const Ref<T> part = original ? engine::Instantiate(original)->GetComponentInChildren<T>(true) : nullptr;
    // A missing asset and a copy without a T both end here with the same log line, so callers must
    // handle null.
    if (!part)
        Debug::LogError(failure);
    return part;
}

} // namespace

Ref<zqStatusEffectBase> ItemManager::CreateStatusEffectBase() const
{
    return CopyPart<zqStatusEffectBase>(ZANTO::STRING::statusEffectBase, "Can't load StatusEffectBase");
}

Ref<zqStatusEffectAction> ItemManager::CreateStatusEffectAction() const
{
    return CopyPart<zqStatusEffectAction>(ZANTO::STRING::statusEffectAction, "Can't load StatusEffectAction");
}

Ref<zqStatusEffectCondition> ItemManager::CreateStatusEffectCondtition() const
{
    return CopyPart<zqStatusEffectCondition>(ZANTO::STRING::statusEffectCondition, "Can't load StatusEffectCondtition");
}

Ref<zqSEActionBehaviourBase> ItemManager::CreateStatusEffectBehaviour(const std::string& name) const
{
    return CopyPart<zqSEActionBehaviourBase>(name, "Can't load StatusEffectBehaviour");
}

// Logs nothing itself when the load yields nothing.
Ref<SceneObject> ItemManager::GetBattleComponentObject(const std::string& name) const
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(kBattleComponentBundle, name,
                                                                              LoadedAssetType::InGameAsset);
}
