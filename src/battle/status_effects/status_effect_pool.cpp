/*
 * Recycles ended status effects and the looks they showed. An effect passes from Give to a waiting
 * list, is reset by _Park at the end of the frame, and only then can Take hand it out. Looks skip
 * the wait: GiveLook resets them at once and TakeLook finds them by name. Both kinds rest under an
 * inactive shelf object, and look templates are remembered by name after their first search.
 */
#include "battle/status_effects/status_effect_pool.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/flow/item_manager.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_gun_effect.h"
#include "engine/base/borrowed_list.h"
#include "engine/scene/world.h"

ENGINE_REGISTER(StatusEffectPool)

Ref<zqStatusEffectBase> StatusEffectPool::Take()
{
    // References that went empty while kept are thrown away on the way to the first live one.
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
    // An effect given twice in a frame is noted once; otherwise it would be kept twice and handed
    // to two users.
    if (effect && std::ranges::find(_given, effect) == _given.end())
        _given.push_back(effect);
}

void StatusEffectPool::Fill(size_t count)
{
    while (_shelf && _kept.size() < count) {
        const Ref<zqStatusEffectBase> effect = ItemManager::Instance()->CreateStatusEffectBase();
        // Giving up at the first failure also keeps the loop from running forever, since _kept
        // would not grow.
        if (!effect)
            return;
        effect->GetObject().SetParent(_shelf, SceneObject::Keep::LocalPlacement);
        effect->ReadyParts();
        _kept.push_back(effect);
    }
}

Ref<SceneObject> StatusEffectPool::TakeLook(const std::string& name)
{
    const LookTemplate& kind = _LookTemplate(name);
    if (!kind.original)
        return ItemManager::Instance()->CreateBattleObjectEffect(name);
    for (size_t i = 0; i < _looks.size(); ++i) {
        if (!_looks[i] || _looks[i]->name != name)
            continue;
        const Ref<SceneObject> look = _looks[i];
        // The last look fills the gap, as order does not matter here: taking position 0 of three
        // moves position 2 there and leaves two. The reference was copied out first, so this also
        // works when the look is itself the last.
        _looks[i] = _looks.back();
        _looks.pop_back();
        // Where a new copy would stand: at the top of the scene, placed as its template, and shown.
        look->SetParent({}, SceneObject::Keep::LocalPlacement);
        look->SetLocalPosition(kind.original->LocalPosition());
        look->SetLocalRotation(kind.original->LocalRotation());
        look->SetLocalScale(kind.original->LocalScale());
        // Comes last, so that whatever wakes with the look finds it already in place.
        look->SetActive(kind.original->IsActiveSelf());
        return look;
    }
    return engine::Instantiate(kind.original);
}

void StatusEffectPool::GiveLook(const Ref<SceneObject>& look)
{
    if (!look || look->IsDoomed())
        return;
    // A look is recognised by its object's name, so one renamed while in use to a name without a
    // template is destroyed here.
    const bool known = std::ranges::any_of(
        _lookTemplates, [&](const LookTemplate& kind) { return kind.original && kind.name == look->name; });
    if (!known || !_shelf) {
        look->DestroyNow();
        return;
    }
    look->SetActive(false);
    {
        engine::BorrowedList<Ref<BattleObjectEffect>> effects;
        look->GetComponentsInChildren(*effects, true);
        for (const Ref<BattleObjectEffect>& effect : effects)
            effect->Recycle();
    }
    {
        engine::BorrowedList<Ref<StatusEffectGunEffect>> gunLooks;
        look->GetComponentsInChildren(*gunLooks, true);
        for (const Ref<StatusEffectGunEffect>& gunLook : gunLooks)
            gunLook->Recycle();
    }
    // Renewing makes the old references read as gone, look included, so the object is held by a
    // plain C++ reference and a new Ref is made from it at the end.
    SceneObject& kept = *look;
    engine::Renew(kept);
    kept.SetParent(_shelf, SceneObject::Keep::LocalPlacement);
    _looks.emplace_back(kept);
}

void StatusEffectPool::FillLooks(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // A name listed twice still gives one copy, because the first has reached _looks by the
        // time the second is tested.
        if (name.empty() || std::ranges::any_of(_looks, [&](const auto& look) { return look && look->name == name; }))
            continue;
        const LookTemplate& kind = _LookTemplate(name);
        if (kind.original)
            GiveLook(engine::Instantiate(kind.original));
    }
}

const StatusEffectPool::LookTemplate& StatusEffectPool::_LookTemplate(const std::string& name)
{
    for (const LookTemplate& kind : _lookTemplates) {
        if (kind.name == name)
            return kind;
    }
    // An empty result is stored too, so a name is searched for once. The returned reference holds
    // only until another new name is added, which may move the entries.
    return _lookTemplates.emplace_back(name, ItemManager::Instance()->BattleObjectEffectTemplate(name));
}

void StatusEffectPool::OnCreate()
{
    // Room for the effects of a busy duel, so that the lists do not first grow in the middle of it.
    constexpr size_t kRoom = 16;
    _given.reserve(kRoom);
    _kept.reserve(kRoom);
    _looks.reserve(kRoom);
    _lookTemplates.reserve(kRoom);
    _shelf = SceneObject::Create("KeptStatusEffects", GetObject());
    _shelf->SetActive(false);
    engine::World::On(engine::Phase::EndOfFrame).Add(this, &StatusEffectPool::_Park);
}

void StatusEffectPool::OnDestroy()
{
    // Without this the phase would go on calling a pool that is gone.
    engine::World::On(engine::Phase::EndOfFrame).Remove(this, &StatusEffectPool::_Park);
}

void StatusEffectPool::_Park()
{
    if (_given.empty())
        return;
    // Nothing called in this loop may call Give, since a growing _given would break the walk.
    for (const Ref<zqStatusEffectBase>& given : _given) {
        if (!given || given->GetObject().IsDoomed())
            continue;
        zqStatusEffectBase& effect = *given;
        effect.GetObject().SetParent(_shelf, SceneObject::Keep::LocalPlacement);
        effect.Recycle(*this);
        // Built from the object and not copied from given, which no longer refers to it after
        // Recycle.
        _kept.emplace_back(effect);
    }
    _given.clear();
}
