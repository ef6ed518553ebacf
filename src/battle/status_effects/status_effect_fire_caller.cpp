/*
 * Builds one request from the effect that fired a projectile and the object it struck, and hands
 * it to the battle server client's packet handler. The delete list goes out empty. Targets are
 * appended and not cleared, so a second Send on the same caller would repeat the first one's
 * targets.
 */
#include "battle/status_effects/status_effect_fire_caller.h"

#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/battle_object.h"
#include "net/battle/battle_server_client.h"

void StatusEffectFireCaller::Send()
{
    if (!SendNet)
        return;
    _InitData();
    if (const auto& send = BattleServerClient::Instance()->sendPacketHandler)
        send->StatusEffectFire(_sender.player_id, _sender.unit_id, _sender.gun_idx, _sender.statueEffectId, _target,
                               _target_delete);
}

void StatusEffectFireCaller::_InitData()
{
    if (!OwnerSE) {
        _sender = {};
        return;
    }
    const Ref<BattleObject> holderObject =
        OwnerSE->OwnerSEHolder ? Ref<BattleObject>{OwnerSE->OwnerSEHolder->OwnerBattleObject} : nullptr;
    _sender = zqStatusEffectBase::GetConvertData(holderObject, static_cast<int32_t>(OwnerSE->getId()));
    for (const NEXT_SE_SLOT slot : nextSEIDs) {
        const ZantoPacket::StatusEffectTarget record =
            zqStatusEffectBase::GetConvertData(target, zqStatusEffectBase::GetNextSEId(slot, OwnerSE));
        // A slot that yields no positive effect id adds no target, which is why the count is taken
        // after the loop.
        if (record.statueEffectId > 0)
            _target.StatusEffectTarget_list.push_back(record);
    }
    _target.unit_count_ = static_cast<int32_t>(_target.StatusEffectTarget_list.size());
}
