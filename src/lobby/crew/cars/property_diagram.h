#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_character.h"

#include <functional>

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

    /// How far out each corner stands, as a share of its axis.
    const std::vector<float>& Shares() const { return _shares; }

private:
    void _BuildMesh(int count);

    int sortOrder = 0;
    std::vector<Vec3> directionVectors;
    Shared<engine::Mesh> _mesh;
    std::vector<float> _shares;
    Ref<engine::MeshRenderer> _renderer;

    ENGINE_COMPONENT(PropertyDiagram, Component, sortOrder)
};

/// The car screen's radar chart of a car's health, armour and mobility, in this order round the chart. Each axis
/// ends at the best value of its stat among the cars of the tables, so that cars can be told apart at a glance.
class CarPropertyDiagram : public Component {
public:
    void InitDiagram();
    /// The car of that row, as it is sold.
    void Apply(const MasterData::MasterCarInfo& car);
    /// An owned car, with what its bonuses add.
    void Apply(const MasterData::WAS_CarInfo& car);

private:
    void OnFirstFrame() override { InitDiagram(); }
    void _Show(const std::function<float(CarStatType)>& statOf);

    int propertyCount = 4;
    int renderQueue = 0;
    std::vector<float> ratio;
    std::vector<float> angle;
    Ref<PropertyDiagram> carStatDiagram;
    bool initialized = false;

    ENGINE_COMPONENT(CarPropertyDiagram, Component, propertyCount, renderQueue, ratio, angle, carStatDiagram)
};
