/*
 * Builds a separate object that holds one two-point line for each neighbouring pair of children,
 * and leaves the children untouched.
 */
#include "tools/debug_draw/line_renderer_path.h"

#include "engine/render/line_renderer.h"

ENGINE_REGISTER(LineRendererPath, CreatePath)

Ref<SceneObject> LineRendererPath::CreatePath()
{
    SceneObject& own = GetObject();
    if (own.ChildCount() < 2)
        return {};
    const Ref<SceneObject> path = SceneObject::Create(own.name);
    path->SetPosition(own.Position());
    path->SetRotation(own.Rotation());
    for (int i = 1; i < own.ChildCount(); ++i) {
        const Ref<SceneObject> segment = SceneObject::Create(Format("Line{0}", i), path);
        const Ref<engine::LineRenderer> line = segment->AddComponent<engine::LineRenderer>();
        static_cast<engine::Material&>(*line) = lineMaterial;
        // The points are the children's own positions in the world, so the new path's position and
        // rotation must not be applied to them again.
        line->useWorldSpace = true;
        line->SetPositions({own.Child(i - 1).Position(), own.Child(i).Position()});
    }
    return path;
}
