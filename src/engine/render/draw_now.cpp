/*
 * Keeps the meshes asked for during a frame and hands them to the cameras as draw items. Every
 * access goes through Requests::Current, which empties the list on its first use in a new frame,
 * so nothing has to be called when a frame ends.
 */
#include "engine/render/draw_now.h"

#include "engine/base/global.h"
#include "engine/render/graphics_backend.h"
#include "engine/render/mesh.h"
#include "engine/scene/time.h"

#include <deque>

namespace engine {
namespace {

struct Request {
    Shared<Mesh> mesh;
    Mat4 toWorld;
    Material material;
    Layer layer;
};

struct Requests {
    /// A deque, so that the items handed out keep pointing at their requests while more arrive.
    std::deque<Request> list;
    int64_t frame = -1;

    /// Forgets what an earlier frame asked for.
    std::deque<Request>& Current()
    {
        if (frame != Time::Frame()) {
            list.clear();
            frame = Time::Frame();
        }
        return list;
    }
};

Global<Requests> requests;

} // namespace

void DrawNow::DrawMesh(Shared<Mesh> mesh, const Mat4& toWorld, const Material& material, Layer layer)
{
    // An empty mesh is dropped here, which lets Gather dereference without a check.
    if (mesh)
        requests->Current().push_back({std::move(mesh), toWorld, material, layer});
}

Material DrawNow::FlatColor(Color color)
{
    Material flat;
    flat.color = color;
    flat.shading = Shading::Unlit;
    flat.gloss = 0;
    return flat;
}

void DrawNow::Gather(LayerMask seen, std::vector<DrawItem>& items)
{
    for (const Request& request : requests->Current()) {
        if (!seen.Contains(request.layer))
            continue;
        const Mesh& mesh = *request.mesh;
        // The item points at the request's mesh and material, so it holds until the list is first
        // used in a later frame.
        items.push_back({&mesh, &request.material, request.toWorld, mesh.LocalBounds().Transformed(request.toWorld),
                         false, 0, request.layer});
    }
}

size_t DrawNow::PendingCount()
{
    return requests->Current().size();
}

} // namespace engine
