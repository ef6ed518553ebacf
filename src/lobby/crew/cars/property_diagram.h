#pragma once

#include "core/prelude.h"

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine
namespace MasterData {
struct MasterCarInfo;
struct WAS_CarInfo;
} // namespace MasterData

/// A filled polygon with one corner on each axis, as far out as that axis's value: a radar chart.
class PropertyDiagram : public Component {
public:
    /// Axes of the lengths in `ratios` (1 where missing), at the angles in `angles` or evenly round the circle.
    void GenerateDiagram(int propertyCount, const std::vector<float>& ratios, const std::vector<float>& angles);
    void GenerateDiagram(const std::vector<float>& ps) { SetDiagramParam(ps); }
    /// Moves each corner to its share of its axis.
    void SetDiagramParam(const std::vector<float>& ps);

    const std::vector<Vec3>& DirectionVectors() const { return directionVectors; }

private:
    void _BuildMesh(int count);

    int sortOrder = 0;
    std::vector<Vec3> directionVectors;
    Shared<engine::Mesh> _mesh;
    Ref<engine::MeshRenderer> _renderer;

    ENGINE_COMPONENT(PropertyDiagram, Component, sortOrder)
};

/// The car screen's radar chart. The shape is fixed: every car shows the configured polygon.
class CarPropertyDiagram : public Component {
public:
    void InitDiagram();
    void Apply(const MasterData::MasterCarInfo&) { InitDiagram(); }
    void Apply(const MasterData::WAS_CarInfo&) { InitDiagram(); }

private:
    void OnFirstFrame() override { InitDiagram(); }

    int propertyCount = 4;
    int renderQueue = 0;
    std::vector<float> ratio;
    std::vector<float> angle;
    Ref<PropertyDiagram> carStatDiagram;
    bool initialized = false;

    ENGINE_COMPONENT(CarPropertyDiagram, Component, propertyCount, renderQueue, ratio, angle, carStatDiagram)
};
