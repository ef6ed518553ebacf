#pragma once

#include "core/prelude.h"

class EffectTEst;
class LineMaker;
class LineRendererPath;
class RayCastTest;
class SpeedShow;
class TestRayCast;

/// Runs the developers' sample stage, where each of the small test components stands at work in one scene: it marks
/// the curve's points and its bend with debug shapes, reads out what the samples measure, and has buttons in the
/// corner for the samples that act when asked.
class SampleStageDirector : public Component {
public:
    /// Moves the curve's bend to its next spot and lays the points out again.
    void BendCurve();
    /// Draws the route's chain as lines, in place of those drawn before.
    void DrawRoute();
    /// Shows the crate placer again, which puts one more crate down.
    void PlaceCrate();
    void StartSparks();
    void StopSparks();
    void FireRay();

    Ref<LineMaker> curve;
    Ref<SceneObject> bend;
    /// The spots that the bend takes in turn.
    std::vector<Vec3> bendSpots;
    Ref<LineRendererPath> route;
    Ref<EffectTEst> sparks;
    Ref<TestRayCast> ray;
    Ref<RayCastTest> sweeper;
    Ref<SpeedShow> wanderer;
    Ref<SceneObject> cratePlacer;

    int bends = 0;
    int crates = 0;
    int rays = 0;

private:
    void OnFrame() override;
    void _DrawMarks() const;
    void _DrawPanel();

    Ref<SceneObject> _drawnRoute;

    ENGINE_COMPONENT(SampleStageDirector, Component, curve, bend, bendSpots, route, sparks, ray, sweeper, wanderer,
                     cratePlacer)
};
