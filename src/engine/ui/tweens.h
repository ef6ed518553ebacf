#pragma once

#include "engine/base/callback.h"
#include "engine/base/math.h"
#include "engine/ui/easing.h"

namespace engine {

class SceneObject;

struct TweenOptions {
    Ease ease = Ease::linear;
    float delay = 0;
    /// Runs on real time, whatever the time scale.
    bool unscaled = false;
    /// Goes there and back for ever.
    bool pingPong = false;
    Callback<> then{};
};

/// One-off moves started from code: `Tweens::Scale(card, Vec3{1}, 0.2f, {.ease = Ease::easeOutBack})`.
/// Each starts from the value that its object has once the delay is over, and ends with that object.
class Tweens {
public:
    using Id = int;

    /// To a world position.
    static Id Move(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options = {});
    static Id MoveLocal(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options = {});
    static Id Scale(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options = {});
    /// To local Euler angles, the short way.
    static Id Rotate(Ref<SceneObject> object, Vec3 to, float seconds, const TweenOptions& options = {});
    /// The alpha of the object's widget.
    static Id Fade(Ref<SceneObject> object, float to, float seconds, const TweenOptions& options = {});
    /// Any number; `apply` is given each new value.
    static Id Value(Ref<SceneObject> object, float from, float to, float seconds, const Callback<float>& apply,
                    const TweenOptions& options = {});

    /// A cancelled tween stops where it is and does not call `then`.
    static void Cancel(Ref<SceneObject> object);
    static void Cancel(Id id);
    static bool IsTweening(Ref<SceneObject> object);
};

} // namespace engine
