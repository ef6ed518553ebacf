#pragma once

#include "data/battle/status_effect_info.h"

struct cGunStat;
class StatusEffectPool;
class zqStatusEffectBase;
namespace ZANTO {
class Player;
}

/// What a player's status effects add to its guns, kept with the player's manager.
struct StatusEffectStat {
    StatusEffectStat();

    /// Every value 0 but the reload ratio, which multiplies.
    Shared<cGunStat> addGunStat;
    float addSwapTime = 0;
};

/// The live effects on all of one player's holders (its units and their guns). It steps them once a frame in the
/// order they came, removes them by kind, and shows or hides their icons together. The holders own the effects.
class zqStatusEffectManager : public Component {
public:
    /// Once only; none is ignored.
    void AddStatusEffect(const Ref<zqStatusEffectBase>& effect);
    void RemoveStatusEffect(const Ref<zqStatusEffectBase>& effect);
    bool IsIn(uint32_t seId) const;
    /// Picks every effect of that kind first, then deletes each through its own holder.
    void DeleteStatusEffects(StatusEffectBuffType buffType);
    void EnableSEIconsAll(bool enable);
    void EnableSEAll(bool enable);
    void OnStartBattle() { EnableSEAll(true); }
    void ForceSEUpdate();
    /// Steps each listed effect. Deleting one during the walk shifts those after it, so the next is skipped once.
    void UpdateFrame(float dt);

    std::vector<Ref<zqStatusEffectBase>> statusEffects;
    StatusEffectStat stat;
    /// Where the player's holders keep their ended effects for the next ones.
    Ref<StatusEffectPool> pool;

private:
    /// Becomes its player's manager, and shows the effects when the player's battle starts.
    void OnCreate() override;
    void OnFrame() override;
    void _OnPlayerStarted(const Ref<ZANTO::Player>& player) { OnStartBattle(); }
    /// Effects whose holder went with its unit.
    void _DropGone();

    ENGINE_COMPONENT(zqStatusEffectManager, Component)
};
