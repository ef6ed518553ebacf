#pragma once

#include "data/battle/status_effect_info.h"
#include "net/protocol/battle_records.h"

class BattleObject;
class zqStatusEffectBase;

/// The follow-up request of one projectile that a status effect fired: when the projectile explodes, it asks the battle
/// server for the follow-up effects of the effect that fired it on the object it struck. One caller serves one
/// explosion.
class StatusEffectFireCaller : public engine::Object {
public:
    /// Only while `SendNet` is set.
    void Send();

    /// This client reports for the projectile's player.
    bool SendNet = false;
    Ref<zqStatusEffectBase> OwnerSE;
    /// What was struck; none after a miss.
    Ref<BattleObject> target;
    std::vector<NEXT_SE_SLOT> nextSEIDs;

private:
    void _InitData();

    ZantoPacket::StatusEffectTarget _sender;
    ZantoPacket::StatusEffectTargetInfos _target;
    ZantoPacket::StatusEffectTargetInfos _target_delete;
};
