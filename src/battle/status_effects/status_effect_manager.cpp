/*
 * Keeps the list of one player's live status effects and acts on them as a group. Effects join and
 * leave through AddStatusEffect and RemoveStatusEffect, while deleting by kind goes through each
 * effect's own holder. Every frame the references that have gone empty are dropped first, then the
 * rest are stepped. On creation it sets up the pool and hooks itself to the player above it.
 */
#include "battle/status_effects/status_effect_manager.h"

#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/status_effects/status_effect_pool.h"
#include "data/battle/gun_info.h"
#include "engine/base/borrowed_list.h"

ENGINE_REGISTER(zqStatusEffectManager)

StatusEffectStat::StatusEffectStat() : addGunStat{Make<cGunStat>()}
{
    addGunStat->ClearGunStat();
    // Has to follow ClearGunStat, which would wipe it: as a factor, 0 would turn any reload value
    // into 0, while 1 leaves it unchanged.
    addGunStat->reloadRatio = 1;
}

void zqStatusEffectManager::AddStatusEffect(const Ref<zqStatusEffectBase>& effect)
{
    if (effect && std::ranges::find(statusEffects, effect) == statusEffects.end())
        statusEffects.push_back(effect);
}

void zqStatusEffectManager::RemoveStatusEffect(const Ref<zqStatusEffectBase>& effect)
{
    // An empty argument is refused, so that it cannot take out an entry that is itself empty.
    // Erasing keeps the order of the others.
    if (const auto found = std::ranges::find(statusEffects, effect); effect && found != statusEffects.end())
        statusEffects.erase(found);
}

bool zqStatusEffectManager::IsIn(uint32_t seId) const
{
    return std::ranges::any_of(statusEffects, [seId](const auto& effect) { return effect && effect->getId() == seId; });
}

void zqStatusEffectManager::DeleteStatusEffects(StatusEffectBuffType buffType)
{
    // The effects are gathered first because DeleteStatusEffect takes them out of statusEffects,
    // which would break a walk over that list.
    std::vector<Ref<zqStatusEffectBase>> chosen;
    for (const Ref<zqStatusEffectBase>& effect : statusEffects)
        if (effect && effect->info && effect->info->buffType == buffType)
            chosen.push_back(effect);
    for (const Ref<zqStatusEffectBase>& effect : chosen)
        if (effect && effect->OwnerSEHolder)
            effect->OwnerSEHolder->DeleteStatusEffect(effect);
}

void zqStatusEffectManager::EnableSEIconsAll(bool enable)
{
    for (const Ref<zqStatusEffectBase>& effect : engine::BorrowedList{statusEffects})
        if (effect)
            effect->EnableIcon(enable);
}

void zqStatusEffectManager::EnableSEAll(bool enable)
{
    for (const Ref<zqStatusEffectBase>& effect : engine::BorrowedList{statusEffects})
        if (effect)
            effect->GetObject().SetActive(enable);
}

void zqStatusEffectManager::ForceSEUpdate()
{
    for (const Ref<zqStatusEffectBase>& effect : engine::BorrowedList{statusEffects})
        if (effect)
            effect->ForceUpdate();
}

void zqStatusEffectManager::OnCreate()
{
    // Made before the search for a player, so the pool exists even when there is none.
    pool = GetObject().AddComponent<StatusEffectPool>();
    const Ref<ZANTO::Player> player = GetComponentInParent<ZANTO::Player>();
    if (!player)
        return;
    player->SEManager = this;
    player->eventCallbackHandler.AddEvent(ZANTO::PLAYER_BATTLE_EVENT::PLAYER_ONSTART,
                                          {this, &zqStatusEffectManager::_OnPlayerStarted});
}

void zqStatusEffectManager::OnFrame()
{
    UpdateFrame(Time::Delta());
}

// With A, B and C listed, if A deletes itself at position 0, B moves there and position 1 reads C;
// B is stepped in the next frame. An effect added meanwhile is still reached in this one.
void zqStatusEffectManager::UpdateFrame(float dt)
{
    _DropGone();
    // By position, reading the length at every step, as effects delete themselves meanwhile.
    for (size_t i = 0; i < statusEffects.size(); ++i)
        if (const Ref<zqStatusEffectBase> effect = statusEffects[i])
            effect->UpdateFrame(dt);
}

void zqStatusEffectManager::_DropGone()
{
    std::erase_if(statusEffects, [](const Ref<zqStatusEffectBase>& effect) { return !effect; });
}
