/*
 * Carries a unit through the shared part of its battle life. Creation builds two inactive child
 * objects for skills and status effects, the battle's start and end switch them on and off, and
 * death or disabling stops the AI and passes on to the health system. Health, AI, gauge and player
 * are attached from outside and may be absent, so the steps test for them before use. The order of
 * attaching matters, because some links are copied only at the moment of the call.
 */
#include "battle/units/unit.h"

#include "battle/ai/unit_ai.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/skills/skill_holders.h"
#include "data/battle/player_info.h"
#include "engine/behaviour/behaviour_tree.h"

#include "battle/units/health_system.h"
#include "battle/units/unit_emitter.h"
#include "battle/units/zanto_character_audio.h"
#include "data/battle/unit_info.h"

ENGINE_REGISTER(Unit)

void Unit::OnCreate()
{
    BattleObject::OnCreate();
    AddInitComponent();
}

BattleObjectIdSet Unit::GetIDs() const
{
    const Ref<ZANTO::Player>& player = OwnerPlayer;
    // The id falls back to 0 when the player, its info or its data is missing, so a unit without a
    // full player record still yields a set of ids.
    const int32_t playerId =
        player && player->playerInfo && player->playerInfo->playerData ? player->playerInfo->playerData->player_id : 0;
    return {.player_id = playerId, .unit_id = unitBaseInfo ? unitBaseInfo->nUnitId : 0, .gun_id = 0};
}

void Unit::SetHPGauge(const Ref<ZantoHPGauge>& gauge, bool isLocal)
{
    // CreateHealthSystem has to run first: without health the gauge is dropped, not remembered. A
    // null gauge still clears the old link, then stops before the set-up below.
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
    if (AI)
        AI->Enable(false);
    zantoAudio = GetComponentInChildren<ZantoCharacterAudioBase>();
}

void Unit::OnStart()
{
    if (!skillHolder || !unitBaseInfo)
        return;
    // The holder is filled while its object may still be inactive, since InitBattle is what
    // switches it on.
    for (const auto& [slot, skill] : unitBaseInfo->skills)
        skillHolder->AddSkill(skill);
}

void Unit::InitBattle()
{
    if (SEHolder)
        SEHolder->SetActive(true);
    if (skillHolder)
        skillHolder->SetActive(true);
}

void Unit::OnStartBattle()
{
    if (AI)
        AI->Ready();
}

void Unit::OnEndBattle()
{
    if (skillHolder)
        skillHolder->SetActive(false);
    if (SEHolder)
        SEHolder->SetActive(false);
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

// Shared by OnDie and Disable: the health system is told of a death in both cases, but only OnDie
// raises the DIE event.
void Unit::_DisableUnit()
{
    if (AI)
        AI->Enable(false);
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
    if (skillHolder)
        skillHolder->OwnerPlayer = value;
    if (SEHolder)
        SEHolder->OwnerPlayer = value;
}

// The player is passed on only if it is already set, and SetPlayer does not forward it to health,
// so SetPlayer comes first. Calling this twice keeps the same health component but appends the
// renderers to the emitter again.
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

namespace {

// An AI that is not a UnitAI turns into null here, which _AttachAI treats like a failed creation.
Ref<UnitAI> AsUnitAI(const Ref<AIBase>& ai)
{
    return ai ? dynamic_cast<UnitAI*>(ai.Get()) : nullptr;
}

} // namespace

void Unit::SetAI(ZANTO::UNIT_AI_TYPE type, bool overwrite)
{
    if (AI && !overwrite)
        return;
    // The old AI is gone before the new one is made, so a failed creation leaves the unit with no
    // AI, even if it had one.
    _ResetAI();
    _AttachAI(AsUnitAI(UnitAI::CreateAI(static_cast<int>(type), {})));
}

void Unit::SetAI(const std::string& templateName, bool overwrite)
{
    if (AI && !overwrite)
        return;
    _ResetAI();
    _AttachAI(AsUnitAI(UnitAI::CreateAI(static_cast<int>(ZANTO::UNIT_AI_TYPE::NONE), templateName)));
}

void Unit::_ResetAI()
{
    if (!AI)
        return;
    // The member is emptied before the teardown, so code reached from the calls below finds no AI
    // on the unit instead of one half destroyed.
    const Ref<UnitAI> old = std::exchange(AI, nullptr);
    old->GetObject().SetParent(nullptr);
    old->Enable(false);
    old->GetObject().DestroyNow();
}

void Unit::_AttachAI(const Ref<UnitAI>& ai)
{
    // A failed creation has been reported; the unit goes without.
    if (!ai)
        return;
    AI = ai;
    ai->SetOwner(this);
    if (ai->AIObj)
        ai->AIObj->SetBody(&GetObject());
    ai->GetObject().SetParent(&GetObject(), SceneObject::Keep::LocalPlacement);
    // Owner, body and parent are set before Init, which can therefore rely on them. The AI is then
    // left switched off until OnStartBattle calls Ready.
    ai->Init();
    ai->Enable(false);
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
        // PLAYER keeps every kind, while NONE and SELECTED_TARGET match nothing and give an empty
        // list. For a car, a null and a driver, DRIVER keeps the driver and PLAYER keeps the car
        // and the driver.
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
    // The qualified name is needed: inside this method a plain NeedSendNet would find the member
    // itself.
    return OwnerPlayer && ZANTO::NeedSendNet(*OwnerPlayer);
}

void Unit::AddInitComponent()
{
    const auto holder = [this]<class T>(std::string_view name) {
        auto object = SceneObject::Create(std::string{name}, Ref<SceneObject>{GetObject()});
        // Switched off before the component is added, so the holder starts out inactive and waits
        // for InitBattle.
        object->SetActive(false);
        Ref<T> made = object->AddComponent<T>();
        made->OwnerPlayer = OwnerPlayer;
        made->OwnerBattleObject = this;
        return made;
    };
    // The status effect holder is made first because the skill holder takes a link to it. The null
    // tests let a repeated call leave existing holders alone.
    if (!SEHolder)
        SEHolder = holder.template operator()<zqStatusEffectHolder>("zqStatusEffectHolder");
    if (!skillHolder) {
        skillHolder = holder.template operator()<zqSkillHolder>("zqSkillHolder");
        skillHolder->SEHolder = SEHolder;
    }
}
