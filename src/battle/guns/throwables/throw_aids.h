#pragma once

#include "core/prelude.h"

namespace engine {
class LineRenderer;
}

/// The aiming curve through three control points, sampled again every frame for the line that shows it.
class ThrowLine : public Component {
public:
    /// The Bézier curve of the points, `points` × `smoothness` samples from the first point to the last.
    static std::vector<Vec3> MakeSmoothCurve(const std::vector<Vec3>& points, float smoothness);

    /// Draws the curve; the one on the same object when the template names none.
    OptionalRef<engine::LineRenderer> lineRenderer;
    OptionalRef<SceneObject> start;
    OptionalRef<SceneObject> mid;
    OptionalRef<SceneObject> target;
    /// Samples per control point.
    float smoothness = 8;
    std::vector<Vec3> points;
    std::vector<Vec3> linePoints;

private:
    void OnCreate() override;
    void OnFrame() override;

    ENGINE_COMPONENT(ThrowLine, Component, lineRenderer, start, mid, target, smoothness)
};

/// Grades a throw by how far from its target it landed.
class GrenadeBoomGrade {
public:
    ENGINE_NESTED_ENUM(Type, Miss, Good1, Good2, Great1, Great2, Perfect);

    static Type Grade(float dist);
    /// 1 on the target, down to 0 two units away.
    static float DamageRatio(float dist);
    static std::string SpriteName(Type grade);
};
