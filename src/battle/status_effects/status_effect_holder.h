#pragma once

#include "core/function_handler.h"
#include "data/battle/status_effect_info.h"

class BattleObject;
class StatusEffectPool;
class zqStatusEffectBase;
namespace ZANTO {
class Player;
}

ENGINE_ENUM(STATUSEFFECT_EVENT_TYPE, NONE, START_SE, MAX_COUNT);

using StatusEffectEventHub = FunctionHandler<STATUSEFFECT_EVENT_TYPE, Ref<zqStatusEffectBase>>;

/// The status effects laid on one battle object: a unit makes one for itself, a gun carries one in its template. It
/// owns its effects (their objects are its children), builds them from the server's word, starts them each time it
/// is shown again, and ends and deletes them. Another effect of the same id replaces the one it holds.
class zqStatusEffectHolder : public Component {
public:
    /// With room for as many effects at once as a busy duel lays on one object, so that the list does not first grow
    /// in the middle of it.
    zqStatusEffectHolder();

    /// Replaces a held effect of the same id. None when the effect cannot be built.
    Ref<zqStatusEffectBase> CreateStatusEffect(const Shared<cSatausEffectInfo>& info);
    /// Shows the effect, lets it wait for its start condition and raises START_SE.
    void StartSE(const Ref<zqStatusEffectBase>& effect);
    /// Ends every held effect of that id.
    void EndSE(uint32_t seId);
    void EndSE(const Ref<zqStatusEffectBase>& effect);
    /// Only an effect that it holds: out of both lists, hidden, renamed, and at the end of the frame kept in the
    /// player's pool for a later effect, or destroyed where there is none.
    void DeleteStatusEffect(const Ref<zqStatusEffectBase>& effect);
    /// Once only; also into the player's manager.
    void AddStatusEffect(const Ref<zqStatusEffectBase>& effect);
    Ref<zqStatusEffectBase> GetSE(uint32_t seId) const;
    /// Forgets the effects without touching them.
    void ClearStatusEffects() { SEs.clear(); }
    void DeactivateSE(const Ref<zqStatusEffectBase>& /*effect*/) {}

    OptionalRef<ZANTO::Player> OwnerPlayer;
    /// The unit itself, or the gun.
    OptionalRef<BattleObject> OwnerBattleObject;
    /// In the order they were added.
    std::vector<Ref<zqStatusEffectBase>> SEs;
    StatusEffectEventHub eventCallbackHandler;

    /// The player's pool of ended effects and their looks, when the holder has a player with one.
    Ref<StatusEffectPool> Pool() const;

private:
    /// Starts every held effect again. A unit makes its holder hidden and shows it when it enters the battle; a gun's
    /// is hidden with the gun.
    void OnActivate() override;

    Ref<zqStatusEffectBase> _CreateStatusEffect(const Shared<cSatausEffectInfo>& info);
    void _RemoveFromManager(const Ref<zqStatusEffectBase>& effect) const;

    ENGINE_COMPONENT(zqStatusEffectHolder, Component, OwnerBattleObject)
};
