/*
 * Moves the card by its own velocity, first in a free drift that slows down, then pulled towards a
 * point worked out once from the target's bounds. Nothing moves until SetDestination has picked
 * the random values and switched updates on. The end callback has to be set after activation,
 * which clears it. On arrival End plays the target's scale animation if it has one, runs the
 * callback and gives the object up.
 */
#include "modes/jobs/bingo/bingo_fly_effect.h"

#include "core/object_pool.h"
#include "engine/base/random.h"
#include "ui/motion/counters.h"

ENGINE_REGISTER(BingoFlyEffect)

using engine::Random;

Vec3 BingoFlyEffect::_PlaceOf(const SceneObject& object) const
{
    const Widget* widget = Widget::Of(object);
    const Widget* own = Widget::Of(GetObject());
    const Ref<SceneObject> parent = GetObject().Parent();
    if (!widget || !own || !parent)
        return GetObject().LocalPosition();
    // Measures from centre to centre, so it does not matter where either widget has its pivot.
    // Centres at x 300 and 100 shift by 200, and a card at local x 20 gets 220.
    const Vec2 shift = widget->BoundsIn(*parent).Center() - own->BoundsIn(*parent).Center();
    return GetObject().LocalPosition() + Vec3{shift, 0};
}

void BingoFlyEffect::SetDestination(const Ref<SceneObject>& target)
{
    bingoSprite->GrayScale(false);
    bingoSprite->SetAlpha(1);
    _scaleAnimation = target->GetComponent<UIScaleAnimation>();
    _destination = _PlaceOf(*target);
    _disablePositionUpdate = false;

    // Upwards, leaning left by up to a right angle.
    const float speed = Random::Range(minMoveDistance, maxMoveDistance);
    const float lean = glm::radians(Random::Range(0.0f, 90.0f));
    _velocity = Vec3{-std::sin(lean) * speed, std::cos(lean) * speed, 0};
    _speedFactor = Random::Range(minSpeedFactor, maxSpeedFactor);
    _randFreeMoveTime = Random::Range(minFreeMoveTime, maxFreeMoveTime);
    _randMoveEnd = false;
}

void BingoFlyEffect::OnLateFrame()
{
    if (_disablePositionUpdate)
        return;
    const float delta = engine::Time::Delta();
    Vec3 position = GetObject().LocalPosition();

    _randFreeMoveTime -= delta;
    if (!_randMoveEnd && _randFreeMoveTime >= 0) {
        // Normalizing a zero vector would give invalid numbers, hence the test. The drag takes off
        // about one unit of speed per second.
        if (glm::length(_velocity) > 0)
            _velocity += -glm::normalize(_velocity) * delta;
        GetObject().SetLocalPosition(position + _velocity * delta);
        return;
    }
    if (!_randMoveEnd) {
        _randMoveEnd = true;
        // Drops what is left of the drift, so homing starts from rest.
        _velocity = {};
    }

    const Vec3 to = _destination - position;
    if (glm::length(to) > 0)
        _velocity += glm::normalize(to) * _speedFactor;
    const Vec3 step = _velocity * delta;
    const float left = glm::dot(to, to);
    // Both sides are squared lengths. The second test catches a step that would reach or pass the
    // target: with 2 left and a step of 3, 4 <= 9 ends the flight instead of overshooting.
    if (left < kArrivedSquared || left <= glm::dot(step, step)) {
        // A pooled card outlives End, so it must be still until its next SetDestination.
        _disablePositionUpdate = true;
        End();
        return;
    }
    GetObject().SetLocalPosition(position + step);
}

void BingoFlyEffect::End()
{
    if (_scaleAnimation)
        _scaleAnimation->Play();
    onEndCallback();
    if (const Ref<zqObjectPoolElement> pooled = GetComponent<zqObjectPoolElement>(); pooled && pooled->spawnedFromPool)
        pooled->Despawn();
    else
        GetObject().Destroy();
}
