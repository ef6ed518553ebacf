/*
 * Checks each frame whether the player's aim has reached one of four directions, and ticks each
 * off once. OnReset fills CheckList with the targets and empties the arrows; OnFrame removes a
 * target when it is reached and falls idle when none is left.
 */
#include "scenes/tutorial/aim_control_guide.h"

#include "core/debug.h"
#include "engine/ui/sprite.h"
#include "scenes/tutorial/tutorial_actions.h"
#include "scenes/tutorial/tutorial_manager.h"

ENGINE_REGISTER(AimControlGuide)

namespace {

constexpr char kEmptyArrow[] = "Tutorial_Ingame_Tilt_Bg";
constexpr char kFullArrow[] = "Tutorial_Ingame_Tilt_Full";
/// How far each direction lies from the middle, on the guide's scale.
constexpr float kReach = 150;

float SquaredLength(Vec2 value)
{
    return value.x * value.x + value.y * value.y;
}

} // namespace

void AimControlGuide::OnReset()
{
    for (const Ref<engine::Sprite>& arrow : {up, down, left, right})
        arrow->SetImage(kEmptyArrow);
    CheckList = {{up, {0, kReach}}, {down, {0, -kReach}}, {left, {-kReach, 0}}, {right, {kReach, 0}}};
}

Vec2 AimControlGuide::location() const
{
    return TutorialActions::GetVectorUserAimMoving() * increaseValue;
}

float AimControlGuide::GetDistance() const
{
    return TutorialActions::GetDistUserAimMoving();
}

bool AimControlGuide::Check(Vec2 offset) const
{
    // The offset's length is compared squared, so checkRadius holds a squared distance: 400
    // accepts an aim within 20 of the target.
    return checkRadius >= SquaredLength(offset);
}

void AimControlGuide::OnFrame()
{
    if (CheckList.empty())
        return;
    const Vec2 at = location();
    Debug::LogFormat("AimControlGuide", "({0}, {1}),{2}", at.x, at.y, GetDistance());
    for (auto target = CheckList.begin(); target != CheckList.end(); ++target) {
        if (!Check(at - target->pos))
            continue;
        TutorialManager::Instance()->SendEvent("AIM_COUNT");
        if (target->sprite)
            target->sprite->SetImage(kFullArrow);
        CheckList.erase(target);
        // Erasing ends the walk, as the iterator is no longer valid; another target waits for the
        // next frame.
        return;
    }
}
