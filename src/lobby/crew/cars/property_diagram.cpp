/*
 * Draws a radar chart as a flat fan of triangles, and feeds it a car's stats as shares of the best
 * value in the car table. GenerateDiagram fixes the direction and full length of each axis, and
 * SetDiagramParam then scales those axes into corners. It has to run first, as SetDiagramParam
 * does nothing without a mesh; CarPropertyDiagram sees to that through InitDiagram.
 */
#include "lobby/crew/cars/property_diagram.h"

#include "core/debug.h"
#include "core/plugin_util.h"
#include "data/master/master_table.h"
#include "data/master/rows/cars.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "net/web/records/car_records.h"

ENGINE_REGISTER(PropertyDiagram)
ENGINE_REGISTER(CarPropertyDiagram)

namespace {

/// The stats of the chart, in the order of its axes.
constexpr CarStatType kAxes[] = {CarStatType::HP, CarStatType::Armor, CarStatType::Mobility};
/// A stat far below the best still shows as a corner of its own.
constexpr float kShortestShare = 0.15f;

float StatOf(const MasterData::MasterCarInfo& row, CarStatType stat)
{
    switch (stat) {
    case CarStatType::HP: return static_cast<float>(row.HP);
    case CarStatType::Armor: return static_cast<float>(row.Armor);
    case CarStatType::Mobility: return row.Mobility;
    default: return 0;
    }
}

// Scans the whole table on each call; the result is 0 when no row has a positive value.
float BestOf(CarStatType stat)
{
    float best = 0;
    for (const Shared<MasterData::MasterCarInfo>& row : MasterTable::Instance()->master_car_client)
        best = std::max(best, StatOf(*row, stat));
    return best;
}

} // namespace

// Empty angles spread the axes evenly, while too few are refused and leave the previous diagram
// untouched. Missing ratios count as 1.
void PropertyDiagram::GenerateDiagram(int propertyCount, const std::vector<float>& ratios,
                                      const std::vector<float>& angles)
{
    if (!angles.empty() && angles.size() < static_cast<size_t>(propertyCount))
        return Debug::LogErrorFormat("PropertyDiagram - {0} angles for {1} axes", angles.size(), propertyCount);
    directionVectors.clear();
    for (int i = 0; i < propertyCount; ++i) {
        const float length = static_cast<size_t>(i) < ratios.size() ? ratios[i] : 1;
        // With three axes the even spread gives 0, -120 and -240 degrees, starting from straight
        // up.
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
    // One vertex for the centre and one per axis. Their positions do not matter yet, because
    // GenerateDiagram calls SetDiagramParam next and that replaces the mesh.
    for (int i = 0; i <= count; ++i)
        _mesh->AddVertex({});
    // A fan about the centre; the last triangle closes on the first corner.
    for (int i = 1; i <= count; ++i)
        _mesh->AddTriangle(0, i, i == count ? 1 : i + 1);
    _renderer->SetMesh(_mesh);
}

// Shares are used as given, without clamping, and a missing one counts as 1. A share of 0.5 puts
// the corner halfway along its axis.
void PropertyDiagram::SetDiagramParam(const std::vector<float>& ps)
{
    if (!_mesh)
        return;
    _mesh = Make<engine::Mesh>();
    _mesh->AddVertex({.normal = -engine::kForward});
    _shares.clear();
    for (size_t i = 0; i < directionVectors.size(); ++i) {
        const float share = i < ps.size() ? ps[i] : 1;
        _shares.push_back(share);
        _mesh->AddVertex({.position = directionVectors[i] * share, .normal = -engine::kForward});
    }
    const int count = static_cast<int>(directionVectors.size());
    for (int i = 1; i <= count; ++i)
        _mesh->AddTriangle(0, i, i == count ? 1 : i + 1);
    _renderer->SetMesh(_mesh);
}

void CarPropertyDiagram::Apply(const MasterData::MasterCarInfo& car)
{
    _Show([&](CarStatType stat) { return StatOf(car, stat); });
}

void CarPropertyDiagram::Apply(const MasterData::WAS_CarInfo& car)
{
    _Show([&](CarStatType stat) { return car.GetTotalStat(stat); });
}

void CarPropertyDiagram::_Show(const std::function<float(CarStatType)>& statOf)
{
    InitDiagram();
    // Axes beyond the three in kAxes keep the full share of 1.
    std::vector<float> shares(static_cast<size_t>(std::max(propertyCount, 0)), 1.0f);
    for (size_t axis = 0; axis < shares.size() && axis < std::size(kAxes); ++axis) {
        const float best = BestOf(kAxes[axis]);
        // Also guards the division; with a best of 0 the axis stays at 1. Against a best of 800, a
        // stat of 600 gives 0.75, 80 gives 0.1 and is raised to 0.15, and a total of 900 is cut to
        // 1.
        if (best > 0)
            shares[axis] = std::clamp(statOf(kAxes[axis]) / best, kShortestShare, 1.0f);
    }
    carStatDiagram->SetDiagramParam(shares);
}

void CarPropertyDiagram::InitDiagram()
{
    // The exchange returns the old flag, so only the first call passes and later ones keep the
    // axes already built.
    if (std::exchange(initialized, true))
        return;
    carStatDiagram->GenerateDiagram(propertyCount, ratio, angle);
    // Comes after GenerateDiagram, which adds the mesh renderer if the object has none.
    PluginUtil::SetRenderQueue(Ref{&carStatDiagram->GetObject()}, renderQueue);
}
