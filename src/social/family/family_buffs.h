#pragma once

#include "ui/grid_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterFamilyBuff;
}

namespace ZANTO::Family {

/// The buffs that a family level grants.
class FamilyBuffPanel : public Component {
public:
    /// Those of the player's family's level.
    void Init();
    /// Those of a new level, appearing one after another.
    void UpdateFamilyLevel(uint32_t toLevel);

private:
    Ref<ScrollView> buffScrollView;
    Ref<GridBase> buffGrid;

    ENGINE_COMPONENT(FamilyBuffPanel, Component, buffScrollView, buffGrid)
};

struct FamilyBuffCellData {
    Shared<MasterData::MasterFamilyBuff> masterInfo;
    /// Seconds before it pops in; below 0 it is there at once.
    float delay = -1;
};

/// "+5", "+2.5%".
std::string BuffRate(const MasterData::MasterFamilyBuff& buff);

class FamilyBuffGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<SceneObject> cellPivot;
    Ref<Sprite> buffIcon;
    Ref<Label> buffTarget;
    Ref<Label> buffRate;

    ENGINE_COMPONENT(FamilyBuffGridCell, GridCellBase, cellPivot, buffIcon, buffTarget, buffRate)
};

} // namespace ZANTO::Family
