/*
 * Turns hit records into pooled numbers over units, and new damage levels into icons over cars.
 * DamageDisplay rounds the damage, then the unit's kind and the record's hit kind choose a
 * template; the spawned number is handed an anchor and from there runs and returns itself. Icons
 * are timed here instead, by a routine of the display. OnLoadEnd_Battle has to come before either,
 * as it makes the pools and fetches the world camera that both are placed with.
 */
#include "battle/hud/damage/damage_number_display.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/hud/damage/damage_number.h"
#include "battle/units/unit.h"
#include "core/object_pool.h"
#include "engine/base/numbers.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "net/protocol/battle_records.h"

ENGINE_REGISTER(DamageNumberDisplay)

using ZantoPacket::AttackTypeEnum;
using ZantoPacket::DefenseTypeEnum;

namespace {

// Shared by the number templates and the anchors, since a number on show takes one anchor with it.
const ObjectPoolData kNumberPool{.initSize = 20, .increasement = true, .increasementSize = 2};
const ObjectPoolData kIconPool{.initSize = 2, .increasement = true, .increasementSize = 1};
constexpr float kDamageLevelSeconds = 2;

bool IsCritical(const ZantoPacket::DamageTypeUnit& record)
{
    return record.attack_type == AttackTypeEnum::AtkCritical;
}

/// Spawns a pooled copy under `parent`, placed at its origin.
Ref<zqObjectPoolElement> SpawnUnder(const Ref<SceneObject>& original, const Ref<SceneObject>& parent)
{
    auto element = zqObjectPoolManager::Instance()->Spawn(original);
    if (!element)
        return nullptr;
    SceneObject& object = element->GetObject();
    // The parent is set before the reset, because the local transform is measured from it.
    object.SetParent(parent);
    object.ResetLocalTransform();
    return element;
}

} // namespace

ShooterDamageUIType ShooterDamageKind(const ZantoPacket::DamageTypeUnit& record)
{
    const bool head = record.defense_type == DefenseTypeEnum::DefShooterHead;
    // Tested first, and both types must be initial: an initial attack on a head falls through to
    // Head. Without this test such a record would end as Normal.
    if (record.attack_type == AttackTypeEnum::AtkInitial && record.defense_type == DefenseTypeEnum::DefInitial)
        return ShooterDamageUIType::Dot;
    if (IsCritical(record))
        return head ? ShooterDamageUIType::CriticalHead : ShooterDamageUIType::Critical;
    return head ? ShooterDamageUIType::Head : ShooterDamageUIType::Normal;
}

// Cars have no kind for damage over time, so a record with both types initial gives Normal here.
CarDamageUIType CarDamageKind(const ZantoPacket::DamageTypeUnit& record)
{
    const bool engine = record.defense_type == DefenseTypeEnum::DefCarEngine;
    if (IsCritical(record))
        return engine ? CarDamageUIType::CriticalEngine : CarDamageUIType::Critical;
    return engine ? CarDamageUIType::Engine : CarDamageUIType::Normal;
}

void Replay(SceneObject& effect)
{
    // An accent may still be on from an earlier hit, and activating an active object would not
    // start it again.
    if (effect.IsActiveSelf())
        effect.SetActive(false);
    effect.SetActive(true);
}

void DamageNumberDisplay::OnCreate()
{
    if (!uiCamera)
        if (const auto root = GetComponentInParent<engine::UIRoot>())
            uiCamera = root->GetCamera();
    _HideAccents();
}

void DamageNumberDisplay::_HideAccents()
{
    if (criticalCore)
        criticalCore->SetActive(false);
    if (criticalHead)
        criticalHead->SetActive(false);
}

void DamageNumberDisplay::OnLoadEnd_Battle()
{
    _HideAccents();
    // Without a camera manager the world camera keeps its earlier value.
    if (const auto& cameras = GameManager::Instance()->cameraManager)
        _ingameWorldCamera = cameras->MainGameCamera();
    const auto& pools = zqObjectPoolManager::Instance();
    const Ref<SceneObject> self{GetObject()};
    const auto uiPool = [&](const OptionalRef<SceneObject>& original, const ObjectPoolData& settings) {
        // Entries may leave their template unset or share one with another entry, and a template
        // may have its pool already; none of these makes a new pool.
        if (original && !pools->IsAlreadyPool(original))
            pools->CreateUIPool(original, self, settings);
    };
    for (const auto& entry : shooterTemplateList)
        uiPool(entry.template_, kNumberPool);
    for (const auto& entry : carTemplateList)
        uiPool(entry.templateObject, kNumberPool);
    // Anchors get a plain pool rather than one under this display, because a number moves its
    // anchor under the unit that was hit.
    pools->CreatePool(damageNumberPivotTemplate, kNumberPool);
    for (const auto& entry : carDamageTemplateList)
        uiPool(entry.templateObject, kIconPool);
}

void DamageNumberDisplay::OnEnd_Battle()
{
    _HideAccents();
    // Switching a number off also stops its flight, through its OnDeactivate.
    for (const auto& child : GetObject().Children())
        child->SetActive(false);
}

void DamageNumberDisplay::DamageDisplay(float damage, const Ref<Unit>& ownerUnit,
                                        const Shared<ZantoPacket::DamageTypeUnit>& damageType)
{
    // Rounding up lets a weak hit show: 0.2 gives 1 and 12 stays 12, while 0 and -0.5 both give 0
    // and show nothing.
    const int32_t shown = engine::CeilToInt<int32_t>(damage);
    if (shown > 0)
        _ShowDamageNumber(shown, ownerUnit, damageType);
}

// Picks the first entry of the matching kind. The result is null when no entry matches, when its
// template is unset or when the unit is neither a person nor a car, and the caller then shows no
// number.
Ref<SceneObject> DamageNumberDisplay::_NumberTemplate(const Unit& unit, const ZantoPacket::DamageTypeUnit& record) const
{
    switch (unit.GetBattleObjectType()) {
    case BATTLE_OBJECT_TYPE::SHOOTER:
    // Drivers share the shooters' templates. A driver hit is not a head hit by its defence type,
    // so it shows as Normal or Critical unless the record names a shooter's head.
    case BATTLE_OBJECT_TYPE::DRIVER: {
        const ShooterDamageUIType kind = ShooterDamageKind(record);
        for (const auto& entry : shooterTemplateList)
            if (entry.type == kind)
                return entry.template_;
        return nullptr;
    }
    case BATTLE_OBJECT_TYPE::CAR: {
        const CarDamageUIType kind = CarDamageKind(record);
        for (const auto& entry : carTemplateList)
            if (entry.type == kind)
                return entry.templateObject;
        return nullptr;
    }
    default: return nullptr;
    }
}

void DamageNumberDisplay::_ShowDamageNumber(int32_t damage, const Ref<Unit>& OwnerUnit,
                                            const Shared<ZantoPacket::DamageTypeUnit>& damageType)
{
    if (damage <= 0 || !damageType || !OwnerUnit)
        return;
    const auto kind = OwnerUnit->GetBattleObjectType();
    // Accents come before the template is looked up, so they play even for a kind without a
    // number. A driver sets off neither.
    if (kind == BATTLE_OBJECT_TYPE::SHOOTER && ShooterDamageKind(*damageType) == ShooterDamageUIType::CriticalHead &&
        criticalHead)
        Replay(*criticalHead);
    if (kind == BATTLE_OBJECT_TYPE::CAR && CarDamageKind(*damageType) == CarDamageUIType::CriticalEngine &&
        criticalCore)
        Replay(*criticalCore);

    const Ref<SceneObject> original = _NumberTemplate(*OwnerUnit, *damageType);
    if (!original)
        return;
    const auto element = SpawnUnder(original, Ref<SceneObject>{GetObject()});
    const auto number = element ? element->GetComponent<DamageNumber>() : nullptr;
    if (!number)
        return;
    // Taken last, so that a failed number leaves no anchor out of its pool. Once SetDamageNumber
    // has both, the number returns both itself, even when it declines to show, and they must not
    // be despawned here.
    const auto anchor = zqObjectPoolManager::Instance()->Spawn(damageNumberPivotTemplate);
    if (anchor)
        number->SetDamageNumber(damage, OwnerUnit, uiCamera, _ingameWorldCamera, damageType, anchor);
    else
        element->Despawn(); // with nothing to stand over, it is not shown
}

void DamageNumberDisplay::ShowCarDamageLevelUI(const Ref<Unit>& target, DamagedLevel level)
{
    // The last shot of a duel often takes a car to a new level, as the end begins.
    if (GameManager::Instance()->curState() != BattleState::Duel)
        return;
    for (const auto& entry : carDamageTemplateList) {
        // The first entry with this level decides, even if it has no template; a level without an
        // entry shows nothing.
        if (entry.level != level)
            continue;
        const auto element =
            entry.templateObject ? SpawnUnder(entry.templateObject, Ref<SceneObject>{GetObject()}) : nullptr;
        if (!element)
            return;
        // Started before the icon is placed, so that an icon without a World2ScreenUI is still
        // taken down in time.
        StartRoutine(_HoldLevelIcon(element));
        if (const auto placer = element->GetComponent<World2ScreenUI>())
            placer->SetUIData(uiCamera, _ingameWorldCamera, target ? Ref<SceneObject>{target->GetObject()} : nullptr);
        return;
    }
}

// The icon is taken by value because a coroutine keeps its own copy of such a parameter across
// waits; a reference to the caller's local would dangle after the first one. Time is real time, so
// slowed or paused game time does not lengthen the stay.
Routine DamageNumberDisplay::_HoldLevelIcon(Ref<zqObjectPoolElement> icon)
{
    // Placed through the duel's camera, an icon still up as the end's cut-scene begins would stand over whatever that
    // camera shows instead of over its car: it goes with the duel, as the numbers do.
    const float end = Time::RealNow() + kDamageLevelSeconds;
    while (Time::RealNow() < end && GameManager::Instance()->curState() == BattleState::Duel)
        co_await engine::NextFrame{};
    // The icon may have gone during the wait, so it is tested again before it is returned.
    if (icon)
        icon->Despawn();
}
