#pragma once

#include "engine/base/math.h"
#include "engine/render/image.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Texture;

struct CanvasPoint {
    Vec2 position{};
    Vec2 uv{};
    Color color{1, 1, 1, 1};
};

/// How a shape is coloured. The texture must outlive the camera's pass; none draws plain colour.
struct Paint {
    const Texture* texture = nullptr;
    bool grey = false;
    bool bright = false;
    bool additive = false;
};

/// Collects the flat shapes that go over a camera's picture, in pixels of its target from the bottom left.
/// Only a change of texture costs a draw call: clipping and the other paint options are free, and so is plain
/// colour. Once it has grown to a frame's size it allocates nothing.
class Canvas {
public:
    struct ClipRect {
        Vec2 min{};
        Vec2 max{};
    };

    Vec2 Size() const { return _size; }

    /// Applies to the shapes that follow.
    void SetClip(std::optional<ClipRect> clip) { _clip = clip; }

    /// A convex shape of three to eight corners, in either winding.
    void DrawPolygon(std::span<const CanvasPoint> corners, const Paint& paint);
    void DrawQuad(const std::array<CanvasPoint, 4>& corners, const Paint& paint) { DrawPolygon(corners, paint); }

    // What the renderer reads.

    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Pixel color;
        /// Grey, bright, additive and untextured, each 0 or 255.
        std::array<std::uint8_t, 4> options;
    };

    struct Batch {
        const Texture* texture = nullptr;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    void Reset(Vec2 size);
    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    std::span<const Batch> Batches() const { return _batches; }

private:
    void _Append(std::span<const CanvasPoint> corners, const Paint& paint);

    Vec2 _size{};
    std::optional<ClipRect> _clip;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
};

} // namespace engine
