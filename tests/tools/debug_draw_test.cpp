/*
 * Tests the debug drawing helpers by numbers and not by pictures. Meshes are checked by their
 * counts, lengths and tangents, and queued draws by the bounds and materials that DrawNow gathers.
 * The line helpers work on scene objects: one moves numbered children onto a curve, the other
 * makes a line object between each child and the next.
 */
#include "tools/debug_draw/debug_draw.h"
#include "tools/debug_draw/line_maker.h"
#include "tools/debug_draw/line_renderer_path.h"

#include "engine/render/draw_now.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugDraw, MakesCubesAndSpheresBySubdivision)
{
    DebugDraw::MeshCreator creator;
    // Each of the six faces is a grid with 2^n + 1 vertices to a side, shared with no other face,
    // and each subdivision turns one triangle into four. For n = 2 that is 6 * 5 * 5 = 150
    // vertices and 12 * 16 = 192 triangles.
    const struct {
        int subdivisions;
        size_t vertices;
        size_t triangles;
    } cubes[] = {{0, 24, 12}, {1, 54, 48}, {2, 150, 192}};
    for (const auto& each : cubes) {
        const Shared<engine::Mesh> cube = creator.CreateCube(each.subdivisions);
        EXPECT_EQ(cube->Vertices().size(), each.vertices) << each.subdivisions;
        EXPECT_EQ(cube->Indices().size(), each.triangles * 3) << each.subdivisions;
    }

    const Shared<engine::Mesh> sphere = DebugDraw::solidSphere();
    // 768 is 12 * 4^3, the triangles of a cube after three subdivisions.
    EXPECT_EQ(sphere->Indices().size(), 768u * 3);
    for (const engine::MeshVertex& vertex : sphere->Vertices())
        ASSERT_NEAR(glm::length(vertex.position), 1, 1e-5f);

    // The z = +1 face runs its texture's u towards -x and its v up, a left-handed frame.
    creator.CreateCube(0);
    // Vertex 0 is on that face, so its tangent points to -x, and w = -1 marks the left-handed
    // frame.
    EXPECT_NEAR(creator.tangents[0].x, -1, 1e-5f);
    EXPECT_NEAR(creator.tangents[0].w, -1, 1e-5f);
    for (const glm::vec4& tangent : creator.tangents)
        ASSERT_NEAR(glm::length(Vec3{tangent}), 1, 1e-5f);
}

TEST(DebugDraw, DrawsHalfTheRadiusAndTwiceTheSizeForOneFrame)
{
    DebugDraw::DrawSphere({1, 2, 3}, 2, {1, 0, 0, 1});
    DebugDraw::DrawCube({0, 0, 0}, Quat{1, 0, 0, 0}, 1, {0, 1, 0, 1});
    std::vector<engine::DrawItem> items;
    engine::DrawNow::Gather(engine::LayerMask::All(), items);
    // The items come in the order they were drawn, the sphere first, and the indices below rely on
    // it.
    ASSERT_EQ(items.size(), 2u);
    // The sphere asked for with radius 2 is 2 across, so its radius is 1. The cube asked for with
    // size 1 is 2 across as well.
    EXPECT_NEAR(items[0].worldBounds.Size().x, 2, 1e-4f);
    EXPECT_NEAR(items[0].worldBounds.Center().z, 3, 1e-4f);
    EXPECT_EQ(items[0].material->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(items[0].material->shading, engine::Shading::Unlit);
    EXPECT_NEAR(items[1].worldBounds.Size().y, 2, 1e-4f);
    EXPECT_EQ(DebugDraw::material().color, Color::White()) << "each draw's colour is its own";
}

/// Children named by number at the given points, under a maker whose pivot is above the middle.
Ref<LineMaker> Maker(const std::vector<std::pair<std::string, Vec3>>& points)
{
    const Ref<SceneObject> root = SceneObject::Create("Line");
    // Kept inactive while the children and the pivot are put in place, so that a maker woken later
    // finds them all. The tests either wake it or call Arrange themselves.
    root->SetActive(false);
    const Ref<SceneObject> pivot = SceneObject::Create("Pivot");
    pivot->SetPosition({4, 8, 0});
    for (const auto& [name, position] : points)
        SceneObject::Create(name, root)->SetPosition(position);
    const Ref<LineMaker> maker = root->AddComponent<LineMaker>();
    maker->pivot = pivot;
    return maker;
}

TEST(LineMaker, LaysItsNumberedObjectsOnACurve)
{
    // The curve runs from object 1 by way of the pivot to object 10. At t = 1/2 it takes a quarter
    // of (0, 0, 0), half of (4, 8, 0) and a quarter of (9, 9, 9), which is (4.25, 6.25, 2.25).
    const Ref<LineMaker> four = Maker({{"3", {8, 0, 0}}, {"1", {0, 0, 0}}, {"2", {9, 9, 9}}, {"10", {9, 9, 9}}});
    four->GetObject().SetActive(true);
    // By number, 10 comes last; objects 1 and 2 of 0..3 go to t = 1/2 and t = 1 of n - 2.
    EXPECT_EQ(four->GetObject().FindDescendant("2")->Position(), (Vec3{4.25f, 6.25f, 2.25f}));
    // At t = 1 object 3 is at the very end of the curve, in the same place as object 10.
    EXPECT_EQ(four->GetObject().FindDescendant("3")->Position(), (Vec3{9, 9, 9}));

    // With two objects n - 2 is 0, but there is none between the ends to move.
    const Ref<LineMaker> two = Maker({{"1", {0, 0, 0}}, {"2", {1, 1, 1}}});
    two->Arrange();
    EXPECT_EQ(two->GetObject().FindDescendant("2")->Position(), (Vec3{1, 1, 1}));

    const LogCapture log;
    const Ref<LineMaker> named = Maker({{"1", {0, 0, 0}}, {"middle", {5, 5, 5}}, {"3", {8, 0, 0}}});
    named->Arrange();
    // Laid on the curve, the second of three would be at t = 1 and so at (8, 0, 0). That it is
    // still at (5, 5, 5) shows it was left alone.
    EXPECT_EQ(named->GetObject().FindDescendant("middle")->Position(), (Vec3{5, 5, 5}));
    EXPECT_TRUE(log.Has("is not a number"));
}

TEST(LineRendererPath, JoinsEachChildToTheNext)
{
    const Ref<SceneObject> chain = SceneObject::Create("Route");
    const Ref<LineRendererPath> path = chain->AddComponent<LineRendererPath>();
    SceneObject::Create("a", chain)->SetPosition({0, 0, 0});
    // A single child has no next one to be joined to, so there is no path yet.
    EXPECT_FALSE(path->CreatePath());
    SceneObject::Create("b", chain)->SetPosition({1, 0, 0});
    SceneObject::Create("c", chain)->SetPosition({1, 2, 0});
    SceneObject::Create("d", chain)->SetPosition({1, 2, 3});
    path->lineMaterial.color = {0, 1, 1, 1};

    const Ref<SceneObject> made = path->CreatePath();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, "Route");
    // Four children give three lines, numbered from 1, so Child(2) is Line3 and runs from c to d.
    ASSERT_EQ(made->ChildCount(), 3);
    const Ref<engine::LineRenderer> third = made->Child(2).GetComponent<engine::LineRenderer>();
    EXPECT_EQ(made->Child(2).name, "Line3");
    EXPECT_EQ(third->positions, (std::vector<Vec3>{{1, 2, 0}, {1, 2, 3}}));
    EXPECT_EQ(third->color, (Color{0, 1, 1, 1}));
}

} // namespace
