/*
 * Registers battle objects under their ids so that they can be found again, and drops them when
 * they are destroyed. Add numbers USER objects itself, while AddAs takes an id as given; both
 * first remove the object's old entry.
 */
#include "battle/units/battle_smart_object.h"

ENGINE_REGISTER(BattleSmartObjectBase)
ENGINE_REGISTER(BattleSmartObjectManager)

bool BattleSmartObjectID::Equals(const BattleSmartObjectID& other) const
{
    switch (other.type) {
    case SMARTOBJECT_CREATETYPE::SERVER: return type == SMARTOBJECT_CREATETYPE::SERVER && Id == other.Id;
    case SMARTOBJECT_CREATETYPE::USER:
        return type == SMARTOBJECT_CREATETYPE::USER && Id == other.Id && playerId == other.playerId;
    default: return false;
    }
}

void BattleSmartObjectBase::RegistBattleSmartObjectBase()
{
    BattleSmartObjectManager::Instance()->Add(Ref<BattleSmartObjectBase>{this});
}

void BattleSmartObjectBase::OnDestroy()
{
    if (const Ref<BattleSmartObjectManager> registry = BattleSmartObjectManager::Existing())
        registry->Erase(*this);
}

void BattleSmartObjectManager::Add(const Ref<BattleSmartObjectBase>& obj)
{
    if (!obj)
        return;
    // A pooled object taken out again is registered anew; its old id no longer finds it.
    Erase(*obj);
    // Erase finds the entry through the current IdSet, so the number may change only after it.
    _SetNewID(*obj);
    _Insert(obj);
}

void BattleSmartObjectManager::AddAs(const Ref<BattleSmartObjectBase>& obj, const BattleSmartObjectID& id)
{
    if (!obj)
        return;
    Erase(*obj);
    obj->IdSet = id;
    _Insert(obj);
}

void BattleSmartObjectManager::Erase(const BattleSmartObjectBase& obj)
{
    const auto found = _smartOBJs.find(_Key(obj.IdSet));
    // An object refused as a duplicate carries the same key as the registered one and must not
    // remove it.
    if (found != _smartOBJs.end() && found->second.Get() == &obj)
        _smartOBJs.erase(found);
}

Ref<BattleSmartObjectBase> BattleSmartObjectManager::Get(const BattleSmartObjectID& id) const
{
    // The key includes playerId for SERVER ids too, although Equals ignores it there.
    const auto found = _smartOBJs.find(_Key(id));
    return found == _smartOBJs.end() ? nullptr : found->second;
}

void BattleSmartObjectManager::_SetNewID(BattleSmartObjectBase& obj)
{
    if (obj.IdSet.type == SMARTOBJECT_CREATETYPE::USER)
        obj.IdSet.Id = ++lastID;
}

void BattleSmartObjectManager::_Insert(const Ref<BattleSmartObjectBase>& obj)
{
    const Key key = _Key(obj->IdSet);
    // The first holder keeps the id; the newcomer stays unregistered.
    if (_smartOBJs.contains(key)) {
        Debug::LogError("Invalid SmartObject ID!! -Already exist smartObj ID!");
        return;
    }
    _smartOBJs.emplace(key, obj);
    // Numbers given elsewhere count too: after an id of 9, the next USER object gets at least 10.
    lastID = std::max(lastID, obj->IdSet.Id);
}
