/*
 * Checks the draw items that lines and one-frame meshes hand over, without rendering a picture. A
 * line is submitted for a given camera and its mesh is inspected vertex by vertex; meshes drawn
 * through DrawNow wait in a shared list, from which Gather picks by layer until the next
 * World::Step drops them.
 */
#include "engine/render/camera.h"
#include "engine/render/draw_now.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

/// A camera ten units behind the origin, looking along z.
Ref<Camera> Eye()
{
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->SetPosition({0, 0, -10});
    return eye->AddComponent<Camera>();
}

TEST(LineRenderer, RunsItsWidthAndColourAlongTheLineFacingTheCamera)
{
    const Ref<Camera> camera = Eye();
    const Ref<SceneObject> object = SceneObject::Create("Line");
    object->SetPosition({5, 0, 0});
    const Ref<LineRenderer> line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    // The width runs evenly from start to end, so the middle of the three points gets (0.2 + 0.6)
    // / 2 = 0.4.
    line->SetWidth(0.2f, 0.6f);
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});

    const struct {
        bool world;
        // How far the object's place moves the line: in world space the first point stays at x =
        // -1, in local space the object at x = 5 takes it to 4.
        float shift;
    } cases[] = {{true, 0}, {false, 5}};
    for (const auto& each : cases) {
        line->useWorldSpace = each.world;
        std::vector<DrawItem> items;
        line->Submit(*camera, items);
        ASSERT_EQ(items.size(), 1u);
        const auto& vertices = items[0].mesh->Vertices();
        // Two vertices a point, one on either side of the line, and two triangles a segment: 3
        // points give 6 vertices, 2 segments give 12 indices.
        ASSERT_EQ(vertices.size(), 6u);
        EXPECT_EQ(items[0].mesh->Indices().size(), 12u);
        const auto widthAt = [&](size_t point) {
            return glm::distance(vertices[2 * point].position, vertices[2 * point + 1].position);
        };
        EXPECT_NEAR(widthAt(0), 0.2f, 1e-5f);
        EXPECT_NEAR(widthAt(1), 0.4f, 1e-5f);
        EXPECT_NEAR(widthAt(2), 0.6f, 1e-5f);
        // Across the line and in the picture: up and down, as the camera looks along z.
        EXPECT_NEAR(vertices[0].position.x, -1 + each.shift, 1e-5f);
        EXPECT_NEAR(std::abs(vertices[0].position.y), 0.1f, 1e-5f);
        EXPECT_NEAR(vertices[0].position.z, 0, 1e-5f);
        EXPECT_LT(vertices[0].normal.z, -0.9f);
        EXPECT_EQ(vertices[0].color, (Pixel{255, 0, 0, 255}));
        // Vertex 3 belongs to the middle point, halfway from red to blue: 127.5 rounds up to 128.
        EXPECT_EQ(vertices[3].color, (Pixel{128, 0, 128, 255}));
        EXPECT_EQ(vertices[5].color, (Pixel{0, 0, 255, 255}));
    }

    std::vector<DrawItem> items;
    // One point has no length to draw, so no item may be added, not even an empty one.
    line->SetPositions({{0, 0, 0}});
    line->Submit(*camera, items);
    EXPECT_TRUE(items.empty());
}

TEST(DrawNow, DrawsForOneFrameOnlyInTheLayersSeen)
{
    const Shared<Mesh> mesh = Make<Mesh>();
    mesh->AddTriangle(mesh->AddVertex({{0, 0, 0}}), mesh->AddVertex({{1, 0, 0}}), mesh->AddVertex({{0, 1, 0}}));
    World::Step(1.0f / 60);
    DrawNow::DrawMesh(mesh, Mat4{1}, DrawNow::FlatColor({0, 1, 0, 1}));
    DrawNow::DrawMesh(mesh, Mat4{1}, DrawNow::FlatColor({1, 0, 0, 1}), Layer{"UI"});

    std::vector<DrawItem> items;
    DrawNow::Gather(LayerMask::Of(Layer{}), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].material->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(items[0].material->shading, Shading::Unlit);
    // Cleared so that the count is that of the second call alone. Gathering does not use the draws
    // up: the one found before is found again beside the UI one.
    items.clear();
    DrawNow::Gather(LayerMask::All(), items);
    EXPECT_EQ(items.size(), 2u);

    World::Step(1.0f / 60);
    EXPECT_EQ(DrawNow::PendingCount(), 0u);
}

} // namespace
