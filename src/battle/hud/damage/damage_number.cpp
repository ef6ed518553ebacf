#include "battle/hud/damage/damage_number.h"

#include "battle/flow/game_manager.h"
#include "battle/units/unit.h"
#include "core/object_pool.h"
#include "engine/base/random.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "net/protocol/battle_records.h"

ENGINE_REGISTER(DamageNumber)

namespace {

/// Taken off the pop-out's speed every frame of the rate its flight was drawn for, the game's own.
const Vec3 kPopOutGravity{0, -40, 0};
constexpr float kPopOutFramesPerSecond = 60;

/// How far a pop-out has flown after so many seconds: where frames of the game's rate would have taken it, one step of
/// its launch speed and then one pull of gravity each. Told by the time rather than counted in frames, a flight rises
/// as high and lasts as long on a screen that draws a dozen frames a second as on one that draws sixty.
Vec3 PopOutFlight(Vec3 launch, float seconds)
{
    const float frames = seconds * kPopOutFramesPerSecond;
    return launch * seconds + kPopOutGravity * (frames * (frames - 1) / 2 / kPopOutFramesPerSecond);
}

/// Numbers show only in the duel: one still in flight as the end begins goes, rather than float over the end's film.
bool InDuel()
{
    return GameManager::Instance()->curState() == BattleState::Duel;
}

bool HasHitPoint(const ZantoPacket::DamageTypeUnit& record)
{
    return record.target_x != 0 || record.target_y != 0 || record.target_z != 0;
}

/// Where a record without a hit point shows: a shooter's or a driver's head, anything else's centre.
Ref<SceneObject> DefaultPoint(Unit& unit)
{
    const auto kind = unit.GetBattleObjectType();
    if (kind == BATTLE_OBJECT_TYPE::SHOOTER || kind == BATTLE_OBJECT_TYPE::DRIVER)
        if (const auto head = unit.GetTargetTranform(UNIT_TRANSFORM_TYPE::UNIT_CORE))
            return head;
    return Ref<SceneObject>{unit.GetObject()};
}

/// How far a number must move to lie wholly within the room, along one axis; nothing when it does already, or when it
/// is too big for the room.
float IntoRoom(float low, float high, float roomLow, float roomHigh)
{
    if (high - low > roomHigh - roomLow)
        return 0;
    if (high > roomHigh)
        return roomHigh - high;
    return low < roomLow ? roomLow - low : 0;
}

} // namespace

void DamageNumber::SetDamageNumber(int32_t damage, const Ref<Unit>& ownerUnit, const Ref<engine::Camera>& uiCamera,
                                   const Ref<engine::Camera>& worldCamera,
                                   const Shared<ZantoPacket::DamageTypeUnit>& damageType,
                                   const Ref<zqObjectPoolElement>& pivotElement)
{
    // Out of the duel the number is not shown: it goes straight back to its pool with its anchor, rather than stand
    // where it was spawned with its template's text.
    _pivotElement = pivotElement;
    if (!InDuel()) {
        _Release();
        return;
    }
    _UICamera = uiCamera;
    _worldCamera = worldCamera;
    _targetUnit = ownerUnit;
    label->SetActive(false);
    label->SetText(std::to_string(damage));

    SceneObject& anchor = pivotElement->GetObject();
    anchor.SetParent(Ref<SceneObject>{ownerUnit->GetObject()});
    anchor.ResetLocalTransform();
    ZantoDebug::Debug::Log("[ShotTime]", "Shot time : " + FormatValue(damageType->shot_time));
    if (HasHitPoint(*damageType))
        anchor.SetLocalPosition({damageType->target_x, damageType->target_y, damageType->target_z});
    else
        anchor.SetPosition(DefaultPoint(*ownerUnit)->Position());

    if (type == AnimationType::PopOut)
        StartRoutine(_PopOut(damageType->shot_time));
    else
        StartRoutine(_Fixed(damageType->shot_time));
}

void DamageNumber::_Appear()
{
    label->SetActive(true);
    _targetTransfrom = Ref<SceneObject>{_pivotElement->GetObject()};
    _SetUIPosition(_UICamera, _worldCamera, _targetTransfrom);
    SceneObject& text = label->GetObject();
    text.ResetLocalTransform();
    text.SetLocalPosition(offset);
}

void DamageNumber::_KeepInDisplay()
{
    // The display leaves the HUD's top row of controls out of its frame: a number over a hit high on the screen stops
    // under that row, rather than rise behind its chips, where its figures ran into theirs.
    const SceneObject* display = GetObject().ParentObject();
    const engine::Widget* room = display ? engine::Widget::Of(*display) : nullptr;
    const engine::Widget* text = engine::Widget::Of(label->GetObject());
    // Until it stands over the point that was hit, it stands nowhere in particular; and one over a point off the
    // screen stays off it.
    if (!room || !text || !_UICamera || !_worldCamera || !_targetTransfrom)
        return;
    const engine::Rect frame = room->LocalBounds();
    if (!frame.Contains(Vec2{display->ToLocal(GetObject().Position())}))
        return;
    const engine::Rect shown = text->BoundsIn(*display);
    const Vec3 shift{IntoRoom(shown.min.x, shown.max.x, frame.min.x, frame.max.x),
                     IntoRoom(shown.min.y, shown.max.y, frame.min.y, frame.max.y), 0};
    if (shift != Vec3{})
        label->GetObject().SetLocalPosition(label->GetObject().LocalPosition() + shift);
}

Routine DamageNumber::_Fixed(float delay)
{
    if (delay > 0)
        co_await engine::RealSeconds(delay);
    if (InDuel()) {
        _Appear();
        const float end = Time::RealNow() + duration;
        while (Time::RealNow() < end && InDuel()) {
            label->GetObject().SetLocalPosition(offset);
            _KeepInDisplay();
            co_await engine::NextFrame{};
        }
    }
    _Release();
}

Routine DamageNumber::_PopOut(float delay)
{
    if (delay > 0)
        co_await engine::RealSeconds(delay);
    if (!InDuel()) {
        _Release();
        co_return;
    }
    _Appear();
    const float angle = glm::radians(engine::Random::Range(-directionAngle, directionAngle));
    const Vec3 launch{-std::sin(angle) * force, std::cos(angle) * force, 0};
    SceneObject& text = label->GetObject();
    const Vec3 start = text.LocalPosition();
    float flown = 0;
    // Its life runs on the clock that moves it: a battle paused for a word from the crew must not keep it forever.
    for (float t = 0; t <= duration && InDuel(); t += Time::RealDelta()) {
        flown += Time::RealDelta();
        text.SetLocalPosition(start + PopOutFlight(launch, flown));
        _KeepInDisplay();
        co_await engine::NextFrame{};
    }
    _Release();
}

void DamageNumber::_Release()
{
    if (_pivotElement)
        _pivotElement->Despawn();
    _pivotElement = nullptr;
    if (const auto element = GetComponent<zqObjectPoolElement>())
        element->Despawn();
}

void DamageNumber::OnDeactivate()
{
    StopAllRoutines();
}
