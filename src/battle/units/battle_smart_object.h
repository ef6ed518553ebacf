#pragma once

#include "core/singleton.h"
#include "engine/base/small_blocks.h"

#include <map>
#include <tuple>

/// Who numbered a battle object: this client (USER), the battle server (SERVER), or nobody yet.
ENGINE_ENUM(SMARTOBJECT_CREATETYPE, NONE = 0, USER = 1, SERVER = 2, MAX_COUNT = 3);

/// The id by which the clients of a room find one battle object again.
struct BattleSmartObjectID {
    SMARTOBJECT_CREATETYPE type = SMARTOBJECT_CREATETYPE::NONE;
    int32_t Id = 0;
    int32_t playerId = 0; ///< The player that made a USER object.

    /// A SERVER id matches a SERVER id with the same number; a USER id a USER id with the same number and player. An
    /// id of no type matches nothing, itself included.
    bool Equals(const BattleSmartObjectID& other) const;
    bool operator==(const BattleSmartObjectID& other) const { return Equals(other); }
    bool operator!=(const BattleSmartObjectID& other) const { return !Equals(other); }

    ENGINE_RECORD(BattleSmartObjectID, type, Id, playerId)
};

/// A battle object that other clients or later steps must find again by its id. It leaves the registry when it is
/// destroyed.
class BattleSmartObjectBase : public Component {
public:
    /// The maker sets the type and player first; a USER object is numbered here.
    void RegistBattleSmartObjectBase();

    BattleSmartObjectID IdSet;

protected:
    void OnDestroy() override;

    ENGINE_COMPONENT(BattleSmartObjectBase, Component)
};

/// The run's registry of battle smart objects. USER numbers only grow, so none is reused within a run.
class BattleSmartObjectManager : public Singleton<BattleSmartObjectManager> {
public:
    void Add(const Ref<BattleSmartObjectBase>& obj);
    /// Registers a copy under the number that its maker gave it elsewhere, as it stands.
    void AddAs(const Ref<BattleSmartObjectBase>& obj, const BattleSmartObjectID& id);
    void Erase(const BattleSmartObjectBase& obj);
    Ref<BattleSmartObjectBase> Get(const BattleSmartObjectID& id) const;

    int32_t lastID = 1;

private:
    /// Registry keys compare every field.
    using Key = std::tuple<int32_t, int32_t, int32_t>;
    static Key _Key(const BattleSmartObjectID& id) { return {static_cast<int32_t>(id.type), id.Id, id.playerId}; }
    void _SetNewID(BattleSmartObjectBase& obj);
    void _Insert(const Ref<BattleSmartObjectBase>& obj);

    /// Objects come and go with every throw; the nodes come from the blocks kept for reuse.
    std::map<Key, Ref<BattleSmartObjectBase>, std::less<>,
             engine::detail::BlockAllocator<std::pair<const Key, Ref<BattleSmartObjectBase>>>>
        _smartOBJs;

    ENGINE_COMPONENT(BattleSmartObjectManager, Component)
};
