#include "battle/units/unit.h"

#include "battle/hud/gauges/hp_gauge.h"

#include "battle/units/health_system.h"
#include "battle/units/unit_emitter.h"
#include "battle/units/unit_info.h"
#include "battle/units/zanto_character_audio.h"

ENGINE_REGISTER(Unit)

void Unit::OnCreate()
{
    BattleObject::OnCreate();
    AddInitComponent();
}

BattleObjectIdSet Unit::GetIDs() const
{
    // TODO(unbuilt): the player's id, once players exist.
    return {.player_id = 0, .unit_id = unitBaseInfo ? unitBaseInfo->nUnitId : 0, .gun_id = 0};
}

void Unit::SetHPGauge(const Ref<ZantoHPGauge>& gauge, bool isLocal)
{
    if (!health)
        return;
    health->hpGauge = gauge;
    if (!gauge)
        return;
    gauge->isLocalUser = isLocal;
    gauge->OwnerHealthSystem = health;
    health->InitHPGauge();
}

void Unit::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    unitBaseInfo = info;
}

void Unit::Init()
{
    // TODO(unbuilt): disable the AI, once AIs exist.
    zantoAudio = GetComponentInChildren<ZantoCharacterAudioBase>();
}

void Unit::OnStart()
{
    // TODO(unbuilt): add every skill of the record to the skill holder, once holders exist.
}

void Unit::InitBattle()
{
    // TODO(unbuilt): activate both holders, once they exist.
}

void Unit::OnStartBattle()
{
    // TODO(unbuilt): make the AI ready, once AIs exist.
}

void Unit::OnEndBattle()
{
    // TODO(unbuilt): deactivate both holders, once they exist.
    if (targetSelecter)
        targetSelecter->SetEnabled(false);
}

void Unit::OnDie()
{
    eventCallbackHandler.CallEvent(BATTLE_EVENT_TYPE::DIE, 0);
    _DisableUnit();
}

void Unit::Disable()
{
    _DisableUnit();
}

void Unit::_DisableUnit()
{
    // TODO(unbuilt): disable the AI, once AIs exist.
    if (health)
        health->OnDie();
}

void Unit::OnDamage(bool isBigDamage)
{
    if (zantoAudio)
        zantoAudio->PlayDamageSound();
}

void Unit::SetPlayer(const Ref<ZANTO::Player>& value)
{
    OwnerPlayer = value;
    // TODO(unbuilt): give both holders the player, once they exist.
}

void Unit::CreateHealthSystem()
{
    health = GetObject().GetOrAddComponent<HealthSystem>();
    health->RebindHitBoxes();
    health->SetOwnerUnit(this);
    if (OwnerPlayer)
        health->OwnerPlayer = OwnerPlayer;
    if (emitter)
        emitter->RebindRenderer(this);
}

void Unit::SetAI(ZANTO::UNIT_AI_TYPE type, bool overwrite)
{
    // TODO(unbuilt): create the AI, once AIs exist.
}

void Unit::SetAI(const std::string& templateName, bool overwrite)
{
    // TODO(unbuilt): create the AI, once AIs exist.
}

std::optional<std::vector<Ref<Unit>>> Unit::FilterUnit(const std::optional<std::vector<Ref<Unit>>>& units,
                                                       ZANTO::SKILL_TARGET_TYPE type)
{
    using ZANTO::SKILL_TARGET_TYPE;
    if (!units)
        return std::nullopt;
    std::vector<Ref<Unit>> kept;
    for (const Ref<Unit>& unit : *units) {
        if (!unit)
            continue;
        const BATTLE_OBJECT_TYPE kind = unit->GetBattleObjectType();
        const bool keep = type == SKILL_TARGET_TYPE::PLAYER ||
                          (type == SKILL_TARGET_TYPE::CAR && kind == BATTLE_OBJECT_TYPE::CAR) ||
                          (type == SKILL_TARGET_TYPE::SHOOTER && kind == BATTLE_OBJECT_TYPE::SHOOTER) ||
                          (type == SKILL_TARGET_TYPE::DRIVER && kind == BATTLE_OBJECT_TYPE::DRIVER);
        if (keep)
            kept.push_back(unit);
    }
    return kept;
}

bool Unit::NeedSendNet() const
{
    // TODO(unbuilt): ask the player registry, once it exists.
    return false;
}

void Unit::AddInitComponent()
{
    // TODO(unbuilt): create the status-effect and skill holders, once they exist.
}
