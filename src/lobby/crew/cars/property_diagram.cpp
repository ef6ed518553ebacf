#include "lobby/crew/cars/property_diagram.h"

#include "core/debug.h"
#include "core/plugin_util.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

ENGINE_REGISTER(PropertyDiagram)
ENGINE_REGISTER(CarPropertyDiagram)

void PropertyDiagram::GenerateDiagram(int propertyCount, const std::vector<float>& ratios,
                                      const std::vector<float>& angles)
{
    if (!angles.empty() && angles.size() < static_cast<size_t>(propertyCount))
        return Debug::LogErrorFormat("PropertyDiagram - {0} angles for {1} axes", angles.size(), propertyCount);
    directionVectors.clear();
    for (int i = 0; i < propertyCount; ++i) {
        const float length = static_cast<size_t>(i) < ratios.size() ? ratios[i] : 1;
        const float degrees = angles.empty() ? -(360.0f / float(propertyCount) * float(i)) : angles[i];
        directionVectors.push_back(glm::angleAxis(glm::radians(degrees), engine::kForward) * Vec3{0, length, 0});
    }
    _BuildMesh(propertyCount);
    SetDiagramParam(std::vector<float>(propertyCount, 1));
}

void PropertyDiagram::_BuildMesh(int count)
{
    if (!_renderer) {
        _renderer = GetComponent<engine::MeshRenderer>();
        if (!_renderer)
            _renderer = GetObject().AddComponent<engine::MeshRenderer>();
    }
    _renderer->renderQueue = sortOrder;
    _mesh = Make<engine::Mesh>();
    for (int i = 0; i <= count; ++i)
        _mesh->AddVertex({});
    // A fan about the centre; the last triangle closes on the first corner.
    for (int i = 1; i <= count; ++i)
        _mesh->AddTriangle(0, i, i == count ? 1 : i + 1);
    _renderer->SetMesh(_mesh);
}

void PropertyDiagram::SetDiagramParam(const std::vector<float>& ps)
{
    if (!_mesh)
        return;
    _mesh = Make<engine::Mesh>();
    _mesh->AddVertex({.normal = -engine::kForward});
    for (size_t i = 0; i < directionVectors.size(); ++i) {
        const float share = i < ps.size() ? ps[i] : 1;
        _mesh->AddVertex({.position = directionVectors[i] * share, .normal = -engine::kForward});
    }
    const int count = static_cast<int>(directionVectors.size());
    for (int i = 1; i <= count; ++i)
        _mesh->AddTriangle(0, i, i == count ? 1 : i + 1);
    _renderer->SetMesh(_mesh);
}

void CarPropertyDiagram::InitDiagram()
{
    if (std::exchange(initialized, true))
        return;
    carStatDiagram->GenerateDiagram(propertyCount, ratio, angle);
    PluginUtil::SetRenderQueue(Ref{&carStatDiagram->GetObject()}, renderQueue);
}
