/*
 * Recycles status effects through two lists: Give puts ended effects in one, and at the end of the
 * frame _Park resets them and moves them to the other, from which Take draws. Take builds nothing
 * itself and returns null when no effect is kept.
 */
#include "battle/skills/status_effect_pool.h"

#include "battle/flow/item_manager.h"
#include "battle/skills/status_effect_base.h"
#include "engine/scene/world.h"

ENGINE_REGISTER(StatusEffectPool)

Ref<zqStatusEffectBase> StatusEffectPool::Take()
{
    while (!_kept.empty()) {
        const Ref<zqStatusEffectBase> effect = _kept.back();
        _kept.pop_back();
        if (effect)
            return effect;
    }
    return {};
}

void StatusEffectPool::Give(const Ref<zqStatusEffectBase>& effect)
{
    // A second Give in the same frame is ignored; otherwise _Park would keep the effect twice and
    // Take could hand it to two holders.
    if (effect && std::ranges::find(_given, effect) == _given.end())
        _given.push_back(effect);
}

void StatusEffectPool::Fill(size_t count)
{
    while (_shelf && _kept.size() < count) {
        const Ref<zqStatusEffectBase> effect = ItemManager::Instance()->CreateStatusEffectBase();
        // Without this return the loop would never end, as the count could not be reached.
        if (!effect)
            return;
        effect->GetObject().SetParent(_shelf, SceneObject::Keep::LocalPlacement);
        effect->ReadyParts();
        _kept.push_back(effect);
    }
}

void StatusEffectPool::OnCreate()
{
    // Room for the effects of a busy duel, so that the lists do not first grow in the middle of it.
    constexpr size_t kRoom = 16;
    _given.reserve(kRoom);
    _kept.reserve(kRoom);
    _shelf = SceneObject::Create("KeptStatusEffects", GetObject());
    _shelf->SetActive(false);
    engine::World::On(engine::Phase::EndOfFrame).Add(this, &StatusEffectPool::_Park);
}

void StatusEffectPool::OnDestroy()
{
    engine::World::On(engine::Phase::EndOfFrame).Remove(this, &StatusEffectPool::_Park);
}

void StatusEffectPool::_Park()
{
    if (_given.empty())
        return;
    for (const Ref<zqStatusEffectBase>& given : _given) {
        if (!given || given->GetObject().IsDoomed())
            continue;
        // A plain reference, because Recycle changes the identity and the old Ref no longer finds
        // the effect; _kept needs a Ref made afterwards.
        zqStatusEffectBase& effect = *given;
        effect.GetObject().SetParent(_shelf, SceneObject::Keep::LocalPlacement);
        effect.Recycle();
        _kept.emplace_back(effect);
    }
    _given.clear();
}
