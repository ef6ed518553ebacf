#pragma once

#include "engine/render/renderer.h"

#include <memory>

namespace engine {

/// A line through points, drawn as a flat strip that always turns its face to the camera drawing it. Width and
/// colour run from their start values to their end values along the line's length.
class LineRenderer : public Renderer {
public:
    LineRenderer();

    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    void SetPosition(size_t index, Vec3 point);
    size_t PositionCount() const { return positions.size(); }
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);

    void Submit(const Camera& camera, std::vector<DrawItem>& items) override;

    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    /// The points are where they are in the world; otherwise they move and turn with the object.
    bool useWorldSpace = true;

private:
    /// The strip as one camera sees it. Each camera keeps its own, so that it lasts through that camera's pass.
    Mesh& _StripFor(const Camera& camera);
    void _Build(Mesh& mesh, Vec3 eye, bool orthographic, Vec3 cameraForward) const;

    std::vector<std::pair<Ref<Camera>, std::unique_ptr<Mesh>>> _strips;

    ENGINE_COMPONENT(LineRenderer, Renderer, positions, startWidth, endWidth, startColor, endColor, useWorldSpace)
};

} // namespace engine
