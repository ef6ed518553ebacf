/*
 * Holds the status effects on one object and mirrors them in the player's manager when the player
 * is known. CreateStatusEffect replaces an effect of the same id with a new, inactive one; StartSE
 * then activates it and tells the listeners. Ending and replacing both go through
 * DeleteStatusEffect, which gives the effect back to the player's pool or, without a pool,
 * destroys its object.
 */
#include "battle/status_effects/status_effect_holder.h"

#include "battle/flow/item_manager.h"
#include "battle/roster/player.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_manager.h"
#include "battle/status_effects/status_effect_pool.h"
#include "battle/units/unit.h"
#include "engine/base/borrowed_list.h"

ENGINE_REGISTER(zqStatusEffectHolder)

namespace {
/// Effects of distinct ids on one object at once: its own skills', the rival's and their follow-ups.
constexpr size_t kEffectsAtOnce = 8;
} // namespace

zqStatusEffectHolder::zqStatusEffectHolder()
{
    // Room to start with, not a limit; a ninth effect makes the vector grow.
    SEs.reserve(kEffectsAtOnce);
}

Ref<zqStatusEffectBase> zqStatusEffectHolder::CreateStatusEffect(const Shared<cSatausEffectInfo>& info)
{
    // A gun's holder learns its player when the gun starts, which may come after the server's first word.
    if (!OwnerPlayer)
        if (const Ref<Unit> unit = BattleObject::GetUnit(OwnerBattleObject))
            OwnerPlayer = unit->player();
    // DeleteStatusEffect erases from SEs, so the walk goes over a BorrowedList and not over the
    // vector itself. The old effect is gone even if the new one cannot be made.
    for (const Ref<zqStatusEffectBase>& held : engine::BorrowedList{SEs})
        if (held && held->getId() == info->SEId)
            DeleteStatusEffect(held);
    const Ref<zqStatusEffectBase> effect = _CreateStatusEffect(info);
    if (effect)
        AddStatusEffect(effect);
    return effect;
}

Ref<zqStatusEffectBase> zqStatusEffectHolder::_CreateStatusEffect(const Shared<cSatausEffectInfo>& info)
{
    const Ref<StatusEffectPool> pool = Pool();
    Ref<zqStatusEffectBase> effect = pool ? pool->Take() : nullptr;
    if (!effect)
        effect = ItemManager::Instance()->CreateStatusEffectBase();
    if (!effect)
        return {};
    SceneObject& object = effect->GetObject();
    // Switched off before it gets its parent, so that it is not active under the holder before
    // Init has given it its data.
    object.SetActive(false);
    effect->OwnerSEHolder = this;
    object.SetParent(Ref<SceneObject>{GetObject()}, SceneObject::Keep::LocalPlacement);
    effect->Init(info);
    object.name = info->desc;
    object.SetActive(false);
    effect->CreateIcon();
    return effect;
}

void zqStatusEffectHolder::StartSE(const Ref<zqStatusEffectBase>& effect)
{
    if (!effect)
        return;
    effect->GetObject().SetActive(true);
    effect->StartStatusEffect();
    // Called last, so listeners meet an effect that is already active and started.
    eventCallbackHandler.CallEvent(STATUSEFFECT_EVENT_TYPE::START_SE, effect);
}

void zqStatusEffectHolder::EndSE(uint32_t seId)
{
    for (const Ref<zqStatusEffectBase>& held : engine::BorrowedList{SEs})
        if (held && held->getId() == seId)
            EndSE(held);
}

void zqStatusEffectHolder::EndSE(const Ref<zqStatusEffectBase>& effect)
{
    if (!effect)
        return;
    effect->GetObject().SetActive(false);
    // DeleteStatusEffect returns early for an effect that SEs does not hold; this call takes such
    // an effect out of the manager too.
    _RemoveFromManager(effect);
    DeleteStatusEffect(effect);
}

void zqStatusEffectHolder::DeleteStatusEffect(const Ref<zqStatusEffectBase>& effect)
{
    const auto found = std::ranges::find(SEs, effect);
    if (!effect || found == SEs.end())
        return;
    // The caller must not pass a reference to an element of SEs itself, since the erase moves or
    // destroys that element while the lines below still use effect. With the entry gone, a second
    // delete returns early.
    SEs.erase(found);
    _RemoveFromManager(effect);
    SceneObject& object = effect->GetObject();
    object.SetActive(false);
    effect->OnDelete();
    object.name = "deleted";
    if (const Ref<StatusEffectPool> pool = Pool())
        pool->Give(effect);
    else
        object.Destroy();
}

void zqStatusEffectHolder::AddStatusEffect(const Ref<zqStatusEffectBase>& effect)
{
    if (!effect || std::ranges::find(SEs, effect) != SEs.end())
        return;
    SEs.push_back(effect);
    if (OwnerPlayer && OwnerPlayer->SEManager)
        OwnerPlayer->SEManager->AddStatusEffect(effect);
}

Ref<zqStatusEffectBase> zqStatusEffectHolder::GetSE(uint32_t seId) const
{
    const auto found = std::ranges::find_if(SEs, [seId](const auto& held) { return held && held->getId() == seId; });
    return found == SEs.end() ? nullptr : *found;
}

void zqStatusEffectHolder::OnActivate()
{
    // Every activation starts all held effects again and raises START_SE for each.
    for (const Ref<zqStatusEffectBase>& held : engine::BorrowedList{SEs})
        StartSE(held);
}

Ref<StatusEffectPool> zqStatusEffectHolder::Pool() const
{
    return OwnerPlayer && OwnerPlayer->SEManager ? OwnerPlayer->SEManager->pool : nullptr;
}

void zqStatusEffectHolder::_RemoveFromManager(const Ref<zqStatusEffectBase>& effect) const
{
    if (OwnerPlayer && OwnerPlayer->SEManager)
        OwnerPlayer->SEManager->RemoveStatusEffect(effect);
}
