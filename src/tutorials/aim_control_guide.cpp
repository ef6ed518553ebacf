#include "tutorials/aim_control_guide.h"

#include "core/debug.h"
#include "engine/ui/sprite.h"
#include "tutorials/tutorial_actions.h"
#include "tutorials/tutorial_manager.h"

#include <algorithm>
#include <utility>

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
    _lastLocation = location();
    _lastDistance = GetDistance();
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
    return checkRadius >= SquaredLength(offset);
}

bool AimControlGuide::CheckPath(Vec2 from, Vec2 to, Vec2 target) const
{
    const Vec2 way = to - from;
    const float length = SquaredLength(way);
    // The point of the way nearest the target, as a share of the way.
    const float share = length > 0 ? std::clamp(glm::dot(target - from, way) / length, 0.0f, 1.0f) : 0;
    return Check(from + way * share - target);
}

void AimControlGuide::OnFrame()
{
    if (CheckList.empty())
        return;
    const Vec2 at = location();
    // A drag that has gone less far than the last one is a new drag, which starts from the middle.
    const bool restarted = GetDistance() < std::exchange(_lastDistance, GetDistance());
    const Vec2 from = restarted ? Vec2{} : _lastLocation;
    _lastLocation = at;
    Debug::LogFormat("AimControlGuide", "({0}, {1}),{2}", at.x, at.y, GetDistance());
    for (auto target = CheckList.begin(); target != CheckList.end(); ++target) {
        if (!CheckPath(from, at, target->pos))
            continue;
        TutorialManager::Instance()->SendEvent("AIM_COUNT");
        if (target->sprite)
            target->sprite->SetImage(kFullArrow);
        CheckList.erase(target);
        return;
    }
}
