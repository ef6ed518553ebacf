#include "support/person_at_the_controls.h"

#include "battle/guns/gun_base.h"
#include "battle/units/health_system.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/zanto_animators.h"
#include "data/battle/gun_info.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_root.h"
#include "support/battle_players.h"
#include "support/computer_battle.h"
#include "support/player.h"

#include <cmath>
#include <optional>

namespace {

/// How far from the crosshair, in units of the interface, a person takes the point meant to be in its sights.
constexpr float kNearEnough = 14;
/// The share of the gunner's hit points below which a person ducks, once, and for how long.
constexpr float kLow = 0.35f;
constexpr float kDuck = 3;
/// The radius of a person's miss, in degrees.
constexpr float kAimError = 1.5f;
/// Pixels of turn per pixel dragged, at the default sensitivity.
constexpr float kTurnPerDrag = 2.5f;

bool InTheDuel()
{
    return OpenBattleState() == BattleState::Duel;
}

/// Where the point a person means to aim at is on the screen, from the crosshair in the middle, in units of the
/// interface; none while the gunner hides.
std::optional<Vec2> OffTarget(const Ref<ShooterBase>& theirs, Vec2 errorDegrees)
{
    const Ref<engine::Camera> camera = engine::Camera::Main();
    const ZantoBaseAnimator* body = theirs->zantoAnimator.Get();
    if (!camera || !body || !body->headBone || !body->pelvisBone || theirs->crouched)
        return {};
    const Vec3 head = body->headBone->Position();
    const Vec3 chest = glm::mix(body->pelvisBone->Position(), head, 0.7f);
    const Vec3 at = camera->WorldToScreen(chest);
    if (at.z <= 0)
        return {};
    const float pixelsPerDegree = camera->PixelSize().y / camera->fieldOfView;
    const Vec2 meant = Vec2{at.x, at.y} + errorDegrees * pixelsPerDegree;
    return (meant - camera->PixelSize() * 0.5f) / engine::UIRoot::PixelsPerUnit();
}

void UnlessTheDuelEnds(const std::function<void()>& act)
{
    try {
        act();
    } catch (const std::exception&) {
        if (InTheDuel())
            throw;
    }
}

} // namespace

Vec2 PersonAtTheControls::AimError()
{
    const float angle = Between(0, glm::two_pi<float>());
    return Vec2{std::cos(angle), std::sin(angle)} * kAimError * std::sqrt(Between(0, 1));
}

void PersonAtTheControls::Fight(Fighting how, const Target& target, float longest)
{
    const Ref<ShooterBase> mine = BattlePlayers::Me()->GetMainShooter();
    const float full = mine->health->maxHP;
    const float end = engine::Time::Now() + longest;
    bool ducked = false;
    bool inSight = false;
    Ref<ShooterBase> aimedAt;
    Vec2 error{};
    // The controls go as the end's cut-scene begins, which may be during any wait below: each step looks again.
    while (InTheDuel() && engine::Time::Now() < end) {
        const Ref<GunBase> gun = mine->selectedGun();
        if (how == Fighting::InCover || !_player.CanTap("FirePanel/Fire") || !gun || gun->IsReloading()) {
            _player.Wait(0.2f);
            continue;
        }
        if (how == Fighting::LikeAPerson && !ducked && !mine->crouched && mine->health->currentHP() < full * kLow) {
            ducked = true;
            TapUnlessTheDuelEnds("FirePanel/Cover");
            _player.Wait(kDuck);
            continue;
        }
        if (mine->crouched) {
            TapUnlessTheDuelEnds("FirePanel/Cover");
            _player.Wait(0.4f);
            continue;
        }
        if (how == Fighting::WithoutAiming) {
            TapUnlessTheDuelEnds("FirePanel/Fire");
            _player.Wait(0.25f);
            continue;
        }
        const Ref<ShooterBase> theirs = target();
        // A new gunner, as the next wave drives in, is a new thing to find on the screen.
        if (theirs != aimedAt)
            inSight = false;
        aimedAt = theirs;
        const std::optional<Vec2> off = theirs ? OffTarget(theirs, error) : std::nullopt;
        if (!off) {
            inSight = false;
            _player.Wait(0.1f);
            continue;
        }
        if (!std::exchange(inSight, true)) {
            _player.Wait(Reaction());
            error = AimError();
            continue;
        }
        if (glm::length(*off) > kNearEnough) {
            Steer(*off);
            continue;
        }
        FireAsAPerson(mine);
        error = AimError();
    }
}

void PersonAtTheControls::FireAsAPerson(const Ref<ShooterBase>& mine)
{
    const Ref<GunBase> gun = mine->selectedGun();
    if (gun && gun->gunInfo && gun->gunInfo->stat && gun->gunInfo->stat->gunCategory == GunCategory::Machine) {
        const float burst = Burst();
        UnlessTheDuelEnds([&] { _player.Hold("FirePanel/Fire").Wait(burst).Release(); });
        return;
    }
    for (int taps = Taps(); taps > 0 && InTheDuel(); --taps) {
        TapUnlessTheDuelEnds("FirePanel/Fire");
        _player.Wait(TapGap());
    }
}

void PersonAtTheControls::Steer(Vec2 off)
{
    const Vec2 misjudged{Between(0.8f, 1.2f), Between(0.8f, 1.2f)};
    _player.Drag("FirePanel/AimArea", off * misjudged / kTurnPerDrag);
}

void PersonAtTheControls::TapUnlessTheDuelEnds(std::string_view query)
{
    UnlessTheDuelEnds([&] { _player.Tap(query); });
}
