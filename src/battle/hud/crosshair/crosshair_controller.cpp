/*
 * Places, colours and fades the sprites of an aiming reticle. OnCreate records where the arms
 * stand and how tall the alarm sprites are, and later placing works from those records, so it must
 * run before the other calls, and the sprite lists must keep their length and order. Spread comes
 * in through UpdateCrosshair and the aim point through SetCenterPosition, while hits add to three
 * strengths that OnFrame wears down. Red comes from a ray cast through the dot, or, for the
 * shotgun, from a callback of the camera's aim collider.
 */
#include "battle/hud/crosshair/crosshair_controller.h"

#include "battle/camera/in_game_camera_manager.h"
#include "battle/flow/game_manager.h"
#include "engine/device/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"

ENGINE_REGISTER(CrosshairController, AimOn, AimOff)
ENGINE_REGISTER(ShotgunCrosshairController)

namespace {

/// How far the enemy check looks along the dot, in world units.
constexpr float kEnemyRayLength = 50;
const Color kOverEnemy{1, 0.23f, 0.19f, 1};

struct AlarmStrength {
    float height = 0;
    float color = 0;
    float alpha = 0;
};

// What one hit adds to the alarm's running strengths. A driver counts as car body, and kinds not
// listed add nothing. From rest, a head hit takes the height scale from 1 to 9, which OnFrame then
// cuts to maxhitScaleY.
AlarmStrength StrengthOf(DefenseTypeEnum type)
{
    switch (type) {
    case DefenseTypeEnum::DefShooterHead: return {8, 1, 1};
    case DefenseTypeEnum::DefShooterBody: return {5, 0.5f, 0.5f};
    case DefenseTypeEnum::DefDriver:
    case DefenseTypeEnum::DefCarBody: return {3, 0, 0.5f};
    case DefenseTypeEnum::DefCarEngine: return {6, 0, 1};
    default: return {};
    }
}

Color Blend(Color from, Color to, float t)
{
    return from + (to - from) * t;
}

} // namespace

void CrosshairController::OnCreate()
{
    _screenSize = engine::Screen::Size();
    // Cleared first, so that a second run would not append and put the records out of step with
    // the sprites' indices.
    _originDirection.clear();
    _orginDistance.clear();
    for (const auto& piece : pieces) {
        const Vec3 local = piece->GetObject().LocalPosition();
        // Direction and distance are kept apart so that an arm can slide along its own line: one
        // at (0, 12, 0) gives (0, 1, 0) and 12.
        _originDirection.push_back(engine::Normalized(local));
        _orginDistance.push_back(glm::length(local));
    }
    _orginHitHeights.clear();
    for (const auto& alarm : hitAlram)
        _orginHitHeights.push_back(alarm->Height());
    _screenRatio = {1, 1};
    ZantoDebug::Debug::LogFormat("[Screen]", "Screen manualWidth :{0} Screen width : {1}",
                                 engine::UIRoot::ScreenSize().x, _screenSize.x);
    ZantoDebug::Debug::LogFormat("[Screen]", "Screen manualHeight :{0} Screen height : {1}",
                                 engine::UIRoot::ScreenSize().y, _screenSize.y);
    _ResetCrosshair();
}

void CrosshairController::AimOn()
{
    SetActive(true);
    _ResetCrosshair();
    _ResetHitAlarm();
    _screenRatio = {1, 1};
}

void CrosshairController::AimOff()
{
    SetActive(false);
}

// Strengths go back to the values at which OnFrame skips its blocks (1, 0 and 0), so the sprites
// have to be put to rest here too.
void CrosshairController::_ResetHitAlarm()
{
    _curHitScaleY = 1;
    _curHitColorRatio = 0;
    _curHitAlpha = 0;
    for (size_t i = 0; i < hitAlram.size(); ++i) {
        const auto& alarm = hitAlram[i];
        alarm->SetHeight(_orginHitHeights[i]);
        alarm->GetObject().SetLocalScale(Vec3{1});
        alarm->SetColor(Color::White());
        alarm->SetAlpha(0);
    }
}

void CrosshairController::_ResetCrosshair()
{
    // From zero, the next positive spread opens the arms at once instead of easing down from an
    // old one.
    _curRecoilRadius = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->GetObject().SetLocalPosition(_originDirection[i] * _orginDistance[i]);
        pieces[i]->SetAlpha(1);
    }
    if (centerDot) {
        _recoilCenterPosition = {};
        centerDot->GetObject().SetLocalPosition({});
    }
}

void CrosshairController::UpdateCrosshair(float recoilRadius, float time)
{
    float radius = recoilRadius;
    // Spread opens at once and closes gradually. From 30 towards 10 with speed 20 and time 0.02,
    // the share is 0.4 and the radius becomes 22; the clamp keeps a long step from overshooting
    // the target.
    if (recoilRadius < _curRecoilRadius)
        radius =
            _curRecoilRadius + (recoilRadius - _curRecoilRadius) * std::clamp(crosshairDecrementSpeed * time, 0.f, 1.f);
    _curRecoilRadius = radius;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (recoilPosition) {
            // The radius replaces the authored distance rather than adding to it: an arm authored
            // at 12 stays there for a radius of 8 and moves out to 22 for 22.
            const Vec3 offset = _originDirection[i] * std::max(_orginDistance[i], radius);
            pieces[i]->GetObject().SetLocalPosition({offset.x * _screenRatio.x, offset.y * _screenRatio.y, 0});
        }
        // Arms are opaque up to a radius of about 3.3 and a third visible at 10. The test for zero
        // avoids a division by it.
        if (alphaAnim)
            pieces[i]->SetAlpha(radius > 0 ? std::min(1.f, 1 / (radius * 0.3f)) : 1.f);
    }
}

void CrosshairController::SetCenterPosition(Vec2 pos)
{
    // Stored even when the dot is fixed, because the shotgun's UpdateCrosshair reads it; call this
    // first for the arms to match the new aim point.
    _recoilCenterPosition = pos * _screenRatio;
    if (centerDot && !fixedCenterDot)
        centerDot->GetObject().SetLocalPosition({_recoilCenterPosition, 0});
}

void CrosshairController::HitAlram(DefenseTypeEnum defenceType)
{
    // Hits add up without a limit here, as OnFrame applies the limits: two body hits before a
    // frame give a full alpha of 1.
    const AlarmStrength strength = StrengthOf(defenceType);
    _curHitScaleY += strength.height;
    _curHitColorRatio += strength.color;
    _curHitAlpha += strength.alpha;
}

void CrosshairController::OnFrame()
{
    const float dt = engine::Time::Delta();
    if (centerDot && followHitAlram && hitAlramParent)
        hitAlramParent->SetLocalPosition(centerDot->GetObject().LocalPosition());
    if (_curHitScaleY > 1) {
        // The pass that reaches 1 still writes the authored height before the block goes quiet. A
        // scale of 8.8 is capped to 8, and at 7.8 the alarm is drawn 7 heights tall.
        _curHitScaleY = std::min(std::max(1.f, _curHitScaleY - hitScaleYDecrement * dt), maxhitScaleY);
        // The alarm grows in whole steps of its authored height.
        const float steps = std::floor(_curHitScaleY);
        for (size_t i = 0; i < hitAlram.size(); ++i)
            hitAlram[i]->SetHeight(_orginHitHeights[i] * steps);
    }
    if (_curHitColorRatio > 0) {
        _curHitColorRatio = std::clamp(_curHitColorRatio - hitAlramColorDecrement * dt, 0.f, 1.f);
        for (const auto& alarm : hitAlram) {
            alarm->SetColor(Blend(Color::White(), hitAlramColor, _curHitColorRatio));
            // Alpha is cleared after the colour, and the block below sets the fading one; in the
            // other order an alarm still fading would be hidden. At the default rates a head hit's
            // colour lasts 2 seconds and its alpha 1.25.
            alarm->SetAlpha(0);
        }
    }
    if (_curHitAlpha > 0) {
        _curHitAlpha = std::clamp(_curHitAlpha - hitAlramAlphaDecrement * dt, 0.f, 1.f);
        for (const auto& alarm : hitAlram)
            alarm->SetAlpha(_curHitAlpha);
    }
}

void CrosshairController::_SetReticleColor(Color color)
{
    for (const auto& piece : pieces)
        piece->SetColor(color);
    if (centerDot)
        centerDot->SetColor(color);
}

void CrosshairController::OnFixedStep()
{
    const auto camera = engine::Camera::Main();
    if (!camera || !hitableAlarm || !centerDot)
        return;
    // The dot's place is in units of the interface from the middle of the screen.
    const float pixels = engine::UIRoot::PixelsPerUnit();
    const Vec3 dot = centerDot->GetObject().LocalPosition();
    // On a screen 1920 pixels wide, with 1.5 pixels per unit, a dot at x = 10 gives pixel 975.
    const Vec2 point{std::round(_screenSize.x * 0.5f + dot.x * pixels),
                     std::round(_screenSize.y * 0.5f + dot.y * pixels)};
    const auto hit =
        engine::Physics::Raycast(camera->ScreenPointToRay(point), kEnemyRayLength, engine::LayerMask::Of("Enemy"));
    _overEnemy = hit.has_value();
    _SetReticleColor(_overEnemy ? kOverEnemy : Color::White());
}

void ShotgunCrosshairController::AimOn()
{
    CrosshairController::AimOn();
    if (const auto& cameras = GameManager::Instance()->cameraManager) {
        // The volume counts afresh from nothing: a lock held when the aim last went off would stay red over an
        // empty cone.
        _EnableLockOn(false);
        // Size and callback are set before the collider is switched on, so that its reports find
        // this reticle ready.
        cameras->ResetShotGunAimCollider(aimColliderSize, {this, &ShotgunCrosshairController::_EnableLockOn});
        cameras->EnableShotGunAimCollider(true);
    }
}

void ShotgunCrosshairController::AimOff()
{
    CrosshairController::AimOff();
    if (const auto& cameras = GameManager::Instance()->cameraManager)
        cameras->EnableShotGunAimCollider(false);
}

// Centres the dot alone; the arms keep their places until the next UpdateCrosshair.
void ShotgunCrosshairController::_ResetCrosshair()
{
    if (centerDot)
        centerDot->GetObject().SetLocalPosition({});
    _recoilCenterPosition = {};
}

// Follows the spread without easing. The dot's offset is added to the radius, so the arms stay
// outside a shifted dot: at (3, 4) with radius 10 they stand at 15, or at their authored distance
// if that is greater.
void ShotgunCrosshairController::UpdateCrosshair(float recoilRadius, float /*time*/)
{
    _recoilRadius = recoilRadius;
    _curRecoilRadius = recoilRadius;
    const float m = glm::length(_recoilCenterPosition);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (recoilPosition) {
            const Vec3 offset = _originDirection[i] * std::max(_orginDistance[i], m + recoilRadius);
            pieces[i]->GetObject().SetLocalPosition({offset.x * _screenRatio.x, offset.y * _screenRatio.y, 0});
        }
        // Fades by how far the dot has moved from the middle, not by the spread.
        if (alphaAnim)
            pieces[i]->SetAlpha(m > 0 ? std::min(1.f, 1 / (m * 0.3f)) : 1.f);
    }
}

void ShotgunCrosshairController::_EnableLockOn(bool enable)
{
    // A repeated report changes nothing, so the colour is written just when the lock changes.
    // OnFixedStep is empty for this reticle and does not repaint it.
    if (enable == _lockOn)
        return;
    _lockOn = enable;
    _overEnemy = enable;
    _SetReticleColor(enable ? kOverEnemy : Color::White());
}
