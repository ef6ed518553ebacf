/*
 * Runs the base steps of a status effect's behaviour chain and supplies the helpers with which
 * derived behaviours ask the battle server for follow-up effects. Enter, update and exit record
 * the state and pass the call on along `link`. The helpers reach the holder, its object and its
 * player through `_OwnerSE`, so SetOwnerSE has to run before OnEnter for the controller type to be
 * read. A request is put together from a sender record and target records, then handed to `_Send`,
 * which adds the owner effect's id.
 */
#include "battle/status_effects/status_effect_behaviour.h"

#include "battle/relay/battle_player_send_packet_handler.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/zq_skill_manager.h"
#include "battle/status_effects/status_effect_base.h"
#include "battle/status_effects/status_effect_holder.h"
#include "battle/units/unit.h"
#include "net/battle/battle_server_client.h"

ENGINE_REGISTER(zqSEActionBehaviourBase)
ENGINE_REGISTER(zqSEActionBehaviourData)

void zqSEActionBehaviourBase::OnEnter()
{
    // A disabled behaviour returns before it forwards the call, so whatever is linked behind it is
    // skipped too, even links that are enabled themselves.
    if (!Enable)
        return;
    state = STATE::ENTER;
    const Ref<ZANTO::Player> player = _HolderPlayer();
    // Without a player or skill manager the type read at an earlier entry stays. Before any
    // successful read it is NONE, for which `_Drives` is false.
    if (player && player->skillManager)
        controllerType = player->skillManager->controllerType;
    if (link)
        link->OnEnter();
}

void zqSEActionBehaviourBase::OnUpdate(float dt)
{
    if (!Enable)
        return;
    state = STATE::UPDATE;
    if (link)
        link->OnUpdate(dt);
}

void zqSEActionBehaviourBase::OnExit()
{
    if (!Enable)
        return;
    state = STATE::EXIT;
    if (link)
        link->OnExit();
}

void zqSEActionBehaviourBase::SetOwnerSE(const Ref<zqStatusEffectBase>& owner)
{
    Ref<zqSEActionBehaviourBase> behaviour = this;
    // The hop limit ends the walk even if the links form a loop. It reaches at most 16 behaviours,
    // this one included.
    for (int hop = 0; behaviour && hop < kLongestChain; ++hop, behaviour = behaviour->link)
        behaviour->_OwnerSE = owner;
}

bool zqSEActionBehaviourBase::_Drives() const
{
    return controllerType == SKILL_CONTROLLER_TYPE::MANUAL || controllerType == SKILL_CONTROLLER_TYPE::AUTO;
}

int32_t zqSEActionBehaviourBase::_GetNextSEId(NEXT_SE_SLOT slot) const
{
    return zqStatusEffectBase::GetNextSEId(slot, _OwnerSE);
}

Ref<zqStatusEffectHolder> zqSEActionBehaviourBase::_Holder() const
{
    return _OwnerSE ? _OwnerSE->OwnerSEHolder : nullptr;
}

Ref<BattleObject> zqSEActionBehaviourBase::_HolderObject() const
{
    const Ref<zqStatusEffectHolder> holder = _Holder();
    return holder ? Ref<BattleObject>{holder->OwnerBattleObject} : nullptr;
}

Ref<ZANTO::Player> zqSEActionBehaviourBase::_HolderPlayer() const
{
    const Ref<zqStatusEffectHolder> holder = _Holder();
    return holder ? Ref<ZANTO::Player>{holder->OwnerPlayer} : nullptr;
}

zqSEActionBehaviourBase::Target zqSEActionBehaviourBase::_SenderRecord() const
{
    Target sender = _TargetRecord(_HolderObject(), 0);
    sender.statueEffectId = 0;
    return sender;
}

zqSEActionBehaviourBase::Target zqSEActionBehaviourBase::_TargetRecord(const Ref<BattleObject>& object, int32_t seId)
{
    Target target = zqStatusEffectBase::GetConvertData(object, seId);
    // Written after the conversion, so the record carries exactly the id asked for, whatever
    // GetConvertData put there.
    target.statueEffectId = seId;
    return target;
}

std::vector<zqSEActionBehaviourBase::Target>
zqSEActionBehaviourBase::_TargetsOf(const std::vector<Ref<BattleObject>>& objects,
                                    const std::vector<NEXT_SE_SLOT>& slots) const
{
    std::vector<Target> targets;
    for (const NEXT_SE_SLOT slot : slots) {
        const int32_t id = _GetNextSEId(slot);
        // A slot without a follow-up effect gives 0 and adds no records. With objects A and B and
        // slots giving 40, 0 and 52, the list is A/40, B/40, A/52, B/52.
        if (id <= 0)
            continue;
        for (const Ref<BattleObject>& object : objects)
            targets.push_back(_TargetRecord(object, id));
    }
    return targets;
}

DamagedLevel zqSEActionBehaviourBase::_DamageLevelOf(float event)
{
    // Battle events carry their value as a float, so it is made an integer before it can be
    // matched with the enumeration.
    switch (static_cast<BATTLE_EVENT_TYPE>(engine::ToInt<int32_t>(event))) {
    case BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE01: return DamagedLevel::Damaged1;
    case BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE02: return DamagedLevel::Damaged2;
    case BATTLE_EVENT_TYPE::CAR_DAMAGE_STATE03: return DamagedLevel::Damaged3;
    default: return DamagedLevel::NonDamaged;
    }
}

std::vector<Ref<BattleObject>> zqSEActionBehaviourBase::_TeamObjects(BATTLE_TEAM team,
                                                                     ZANTO::STATUSEFFECT_TARGET type) const
{
    using ZANTO::STATUSEFFECT_TARGET;
    const Ref<Unit> owner = BattleObject::GetUnit(_HolderObject());
    // Sides are counted from the owner's unit; without one there is no team to look up and the
    // list is empty.
    if (!owner)
        return {};
    const BATTLE_OBJECT_TYPE kind = type == STATUSEFFECT_TARGET::SHOOTER ? BATTLE_OBJECT_TYPE::SHOOTER
                                    : type == STATUSEFFECT_TARGET::GUN   ? BATTLE_OBJECT_TYPE::GUN
                                    : type == STATUSEFFECT_TARGET::CAR   ? BATTLE_OBJECT_TYPE::CAR
                                                                         : BATTLE_OBJECT_TYPE::NONE;
    const auto& registry = *BattlePlayerManager::Instance();
    return registry.GetBattleObject(true, registry.GetTeamNum(owner, team), kind);
}

bool zqSEActionBehaviourBase::_FitsHit(const Ref<Unit>& unit, HittedTargetType type)
{
    // A missing unit never fits, and neither does a unit that is not a car or a shooter, even for
    // PLAYER.
    if (!unit)
        return false;
    switch (unit->GetBattleObjectType()) {
    case BATTLE_OBJECT_TYPE::CAR: return type == HittedTargetType::CAR || type == HittedTargetType::PLAYER;
    case BATTLE_OBJECT_TYPE::SHOOTER: return type == HittedTargetType::SHOOTER || type == HittedTargetType::PLAYER;
    default: return false;
    }
}

void zqSEActionBehaviourBase::_Send(const Target& sender, const std::vector<Target>& targets,
                                    const std::vector<Target>& deletes) const
{
    const auto& send = BattleServerClient::Instance()->sendPacketHandler;
    // The request is dropped silently when there is no send handler, or no owner effect to supply
    // the root id.
    if (!send || !_OwnerSE)
        return;
    const auto list = [](const std::vector<Target>& records) {
        // The count is taken from the same list that is sent, so the two cannot disagree. An empty
        // list goes out with count 0.
        return Targets{.unit_count_ = static_cast<int32_t>(records.size()), .StatusEffectTarget_list = records};
    };
    send->StatusEffectFire(sender.player_id, sender.unit_id, sender.gun_idx, static_cast<int32_t>(_OwnerSE->getId()),
                           list(targets), list(deletes));
}
