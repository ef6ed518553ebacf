#pragma once

#include "battle/ai/track/tracker.h"

class GraphPositionMaker;

/// A car that weaves around its runner's point along the figure of a graph position maker, chasing the maker's object
/// at a limited speed, kept clear of other cars and inside the lane. The figure advances only while the player's main
/// gunner is in cover.
class TrackGraphPathBehaviour : public TrackBehaviourBase {
public:
    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const override { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::GRAPH_PATH; }
    void InitBehaviour() override;
    void FrameMove(float dt) override;
    void TraceTracker(const Ref<engine::RigidBody>& rb, bool& isFirstMove, Quat addRotation, Vec3 addPos,
                      float dt) override;

    const Ref<GraphPositionMaker>& GetGraphPositionMaker() const { return graphPosMaker; }
    bool CanMove() const;

    Vec3 _GetFollowAgentMovement(Vec3 followTarget) const;
    Vec3 _GetCollosionVectorWithAgents(Vec3 myPos) const;
    Vec3 _GetEscapenVectorWithAgents(Vec3 myPos) const;
    Vec3 _GetCollosionVectorWithTrackWidth(Vec3 newPos, float trackWidth) const;

    Ref<GraphPositionMaker> graphPosMaker;
    Vec3 lastGraphPos{};
    Vec3 lastFollowTarget{};
    Vec3 lastPosition{};
    Vec3 lastFollowMove{};
    Ref<SceneObject> targetAgent;

protected:
    /// The start both kinds share: the follow agent made once, under the runner, weaving at that pace.
    void _StartFollowing(float movement, float speed);
    /// The push of the cars around `myPos`; with `byGrade` only trackers of at least this one's grade count.
    Vec3 _PushAround(Vec3 myPos, bool byGrade) const;
    /// Chases the figure's next point; while waving, only the runner's own point.
    void _MoveAgent(Vec3 graph, bool scaled, bool waving, float dt);
    /// The body points around the follow agent, then the ground, which may lift them.
    void _LayBody(bool updateMaterial);
};

/// The end of a player-versus-player battle: the car in front weaves two seconds more while turning a quarter turn,
/// then is left where it is; the car behind keeps weaving.
class TrackPVPEndBehavior : public TrackGraphPathBehaviour {
public:
    static constexpr float playTime = 2.0f;

    ZANTO::BATTLE_TRACK_MOVEMENT_TYPE GetType() const override { return ZANTO::BATTLE_TRACK_MOVEMENT_TYPE::PVP_END; }
    void InitBehaviour() override;
    void FrameMove(float dt) override;

    float accTime = 0;
    Ref<CarPathRunner> enemyRunner;
};
