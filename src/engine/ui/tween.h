#pragma once

#include "engine/base/event.h"
#include "engine/scene/method_call.h"
#include "engine/ui/easing.h"

namespace engine {

ENGINE_ENUM(TweenLoop, Once, Loop, PingPong);

/// Takes one property of its object from `from` to `to`. It plays while it is enabled, and disables itself at the
/// end. For a move that code decides on the spot, see Tweens.
class Tween : public Component {
public:
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Goes on from where it stands.
    void Play(bool forward);
    /// Turns round and plays.
    void Toggle() { Play(!_forward); }
    /// Plays forward from the start.
    void Restart();

    /// Back to where the present direction begins.
    void ResetToBeginning();
    /// Shows at once how far it is between `from` (0) and `to` (1).
    void SetFactor(float factor);

    float duration = 0.25f;
    float delay = 0;
    Ease ease = Ease::easeOutQuad;
    TweenLoop loop = TweenLoop::Once;
    int group = 0;
    bool ignoreTimeScale = true;
    Event<> finished;

protected:
    void OnLateFrame() override;
    /// `share` is the eased factor, which may overshoot.
    virtual void Apply(float share) = 0;

private:
    MethodCall finish;
    float _factor = 0;
    float _waited = 0;
    bool _forward = true;

    ENGINE_COMPONENT(Tween, Component, duration, delay, ease, loop, group, ignoreTimeScale, finish)
};

/// The local position, which for a widget is the offset from its place in the layout.
class TweenPosition : public Tween {
public:
    Vec3 from{};
    Vec3 to{};

private:
    void Apply(float share) override;

    ENGINE_COMPONENT(TweenPosition, Tween, from, to)
};

class TweenScale : public Tween {
public:
    Vec3 from{1};
    Vec3 to{1};

private:
    void Apply(float share) override;

    ENGINE_COMPONENT(TweenScale, Tween, from, to)
};

/// Euler angles.
class TweenRotation : public Tween {
public:
    Vec3 from{};
    Vec3 to{};

private:
    void Apply(float share) override;

    ENGINE_COMPONENT(TweenRotation, Tween, from, to)
};

class TweenAlpha : public Tween {
public:
    float from = 0;
    float to = 1;

private:
    void Apply(float share) override;

    ENGINE_COMPONENT(TweenAlpha, Tween, from, to)
};

class TweenColor : public Tween {
public:
    Color from;
    Color to;

private:
    void Apply(float share) override;

    ENGINE_COMPONENT(TweenColor, Tween, from, to)
};

/// A negative width or height leaves that to the layout.
class TweenSize : public Tween {
public:
    Vec2 from{-1};
    Vec2 to{-1};

private:
    void Apply(float share) override;

    ENGINE_COMPONENT(TweenSize, Tween, from, to)
};

/// Turns its object for ever.
class Spinner : public Component {
public:
    Vec3 rotationsPerSecond{0, 0, -1};

private:
    void OnFrame() override;

    ENGINE_COMPONENT(Spinner, Component, rotationsPerSecond)
};

} // namespace engine
