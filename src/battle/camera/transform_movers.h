#pragma once

#include "core/prelude.h"

/// The kinds of mover that carry a camera's root.
ENGINE_ENUM(MOVETYPE, NONE = 0, WORLD_AXIS_TYPE = 1, LOCAL_AXIS_TYPE = 2, INGAME_TYPE = 3);

/// Brings its owner, a camera's root, towards a followed object and turns it towards a looked-at one, after every
/// frame. The base moves nothing.
class TransformMoveBase : public Component {
public:
    virtual MOVETYPE GetType() const { return MOVETYPE::NONE; }
    virtual void Init(const Ref<SceneObject>& owner) { OwnerTransform = owner; }
    virtual void SetFollowingTarget(const Ref<SceneObject>& target, float yOffset, float followSpeed,
                                    float followDistance, bool attachingCamera)
    {
    }
    virtual void SetLookAtTarget(const Ref<SceneObject>& target, bool update, float followingRotSpeed) {}
    /// Forgets the owner and both targets.
    void Reset();

    OptionalRef<SceneObject> OwnerTransform;
    OptionalRef<SceneObject> lookAtTarget;
    OptionalRef<SceneObject> followingTarget;

    float followingPositionSpeed = 3;
    float followingRotationSpeed = 8;
    float followingPositionYOffset = 1;
    float followingDistanceOffset = 0;
    /// Targets nearer than this turn the in-game camera faster.
    float rotationSpeedWeightDistance = 10;
    bool attached = false;

protected:
    /// Stores the target and the three values, and puts an attached owner on the target at once.
    void _Follow(const Ref<SceneObject>& target, float yOffset, float followSpeed, float followDistance,
                 bool attachingCamera);
    /// Towards the target, keeping the Y offset above it and the distance from it.
    Vec3 _FollowGoal() const;
    /// An attached owner sits on the followed target, and takes its turn too unless it looks at something.
    void _SitOnTarget() const;
    /// A step of this frame towards the follow goal.
    void _GlideToGoal() const;
    /// Catches the look-at point up with the target over 1 / `followingRotationSpeed` seconds.
    void _Rotation(bool force);
    void _LookAt(const Ref<SceneObject>& target, bool update, float followingRotSpeed);

    Vec3 _lookAtPos{};
    float _LookAtTime = 0;

    ENGINE_COMPONENT(TransformMoveBase, Component, followingPositionSpeed, followingRotationSpeed,
                     followingPositionYOffset, followingDistanceOffset, rotationSpeedWeightDistance)
};

/// Follows along the world's axes.
class TransformMoveFollow : public TransformMoveBase {
public:
    MOVETYPE GetType() const override { return MOVETYPE::WORLD_AXIS_TYPE; }
    void SetFollowingTarget(const Ref<SceneObject>& target, float yOffset, float followSpeed, float followDistance,
                            bool attachingCamera) override
    {
        _Follow(target, yOffset, followSpeed, followDistance, attachingCamera);
    }
    void SetLookAtTarget(const Ref<SceneObject>& target, bool update, float followingRotSpeed) override
    {
        _LookAt(target, update, followingRotSpeed);
    }

private:
    void OnLateFrame() override;

    ENGINE_COMPONENT(TransformMoveFollow, TransformMoveBase)
};

/// Glides along the great arc from the camera's offset when following began to a spot in front of the target.
class TransformMoveFollowLocalType : public TransformMoveBase {
public:
    MOVETYPE GetType() const override { return MOVETYPE::LOCAL_AXIS_TYPE; }
    void SetFollowingTarget(const Ref<SceneObject>& target, float yOffset, float followSpeed, float followDistance,
                            bool attachingCamera) override;
    void SetLookAtTarget(const Ref<SceneObject>& target, bool update, float followingRotSpeed) override
    {
        _LookAt(target, update, followingRotSpeed);
    }

private:
    void OnLateFrame() override;

    Vec3 _startCameraPos{};
    Quat _startCameraQuaternion{1, 0, 0, 0};
    float _time = 0;

    ENGINE_COMPONENT(TransformMoveFollowLocalType, TransformMoveBase)
};

/// The main camera's mover: turns towards the aim target, faster the nearer it is.
class TransformMoveInGameCameraType : public TransformMoveBase {
public:
    MOVETYPE GetType() const override { return MOVETYPE::INGAME_TYPE; }
    /// Only the target and whether it is attached are kept.
    void SetFollowingTarget(const Ref<SceneObject>& target, float yOffset, float followSpeed, float followDistance,
                            bool attachingCamera) override;
    void SetLookAtTarget(const Ref<SceneObject>& target, bool update, float followingRotSpeed) override;
    void Rotation(bool force);

private:
    void OnLateFrame() override;

    ENGINE_COMPONENT(TransformMoveInGameCameraType, TransformMoveBase)
};

/// On a camera's root: keeps one current mover, made on a holder object, and hands it follow and look-at requests.
class CameraTransformController : public Component {
public:
    /// Makes a mover of that kind current and starts it afresh, so targets are set after a change of kind.
    void SetMoveType(MOVETYPE moveType);
    void SetFollowingTarget(const Ref<SceneObject>& target, bool attachingCamera, float yOffset, float followSpeed,
                            float followDistance);
    void SetLookAtTarget(const Ref<SceneObject>& target, bool update, float followingRotSpeed);

    OptionalRef<SceneObject> _movementControllerObj;
    OptionalRef<TransformMoveBase> movementController;

private:
    void OnCreate() override;

    template <class Mover>
    void _Use();

    ENGINE_COMPONENT(CameraTransformController, Component, _movementControllerObj, movementController)
};
