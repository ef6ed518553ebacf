#pragma once

#include "data/master/defs/defs_gun.h"
#include "ui/grid_base.h"
#include "ui/widgets.h"

class LabelGrade;
namespace MasterData {
struct MasterGunAddOn;
}

/// One stat of an add-on.
struct GunAddOnStatInfoData {
    std::string GetToolTipMsg() const;

    uint32_t gunAddOnID = 0;
    GunAddOnStatNumber statNumber = GunAddOnStatNumber::Stat1;
    bool IsMyCard = false;
};

/// A stat's name and value, or its lock and the level that opens it.
class GunAddOnStatInfoCell : public Component {
public:
    void UpdateStat(const GunAddOnStatInfoData& data);
    void ShowToolTip();
    void HideToolTip();

private:
    void _UpdateCell();

    Ref<Label> labelStatName;
    Ref<Label> labelStatValue;
    Ref<Label> labelLockLevel;
    OptionalRef<Label> labelSubStatNumber;
    Ref<SceneObject> objectLock;
    Color colorLock;
    Color colorUnLock;
    GunAddOnStatInfoData _statData;

    ENGINE_COMPONENT(GunAddOnStatInfoCell, Component, labelStatName, labelStatValue, labelLockLevel, labelSubStatNumber,
                     objectLock, colorLock, colorUnLock)
};

class GunAddOnSubStatInfoCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<GunAddOnStatInfoCell> statInfoCell;

    ENGINE_COMPONENT(GunAddOnSubStatInfoCell, GridCellBase, statInfoCell)
};

class GunAddOnSubStatInfo : public GridBase {
public:
    void UpdateGunAddOnSubStat(const std::vector<GunAddOnStatInfoData>& subStats);

    ENGINE_COMPONENT(GunAddOnSubStatInfo, GridBase)
};

/// An add-on's main stat, and its two sub-stats below.
class GunAddOnStatInfo : public Component {
public:
    void UpdateGunAddOnStat(uint32_t gunAddOnID, bool isMyCard);

private:
    Ref<GunAddOnStatInfoCell> mainStat;
    Ref<GunAddOnSubStatInfo> subStatGrid;

    ENGINE_COMPONENT(GunAddOnStatInfo, Component, mainStat, subStatGrid)
};

/// The stats of one level of an add-on, a line each.
class GunAddOnStatDiffInfo : public Component {
public:
    void UpdateGunAddOn(uint32_t addOnID, uint32_t addOnLevel);

private:
    void _UpdateStat(const MasterData::MasterGunAddOn& masterAddOn, GunAddOnStatNumber statNumber,
                     const Ref<Label>& statLabel) const;

    Ref<Label> labelLevel;
    Ref<Label> labelStatInfo1;
    Ref<Label> labelStatInfo2;
    Ref<Label> labelStatInfo3;

    ENGINE_COMPONENT(GunAddOnStatDiffInfo, Component, labelLevel, labelStatInfo1, labelStatInfo2, labelStatInfo3)
};

/// The stats of an add-on's previous level beside those of its new one.
class GunAddOnStatDiff : public Component {
public:
    void UpdateGunAddOn(uint32_t addOnID);

private:
    Ref<LabelGrade> labelAddOnName;
    Ref<GunAddOnStatDiffInfo> oldStat;
    Ref<GunAddOnStatDiffInfo> newStat;

    ENGINE_COMPONENT(GunAddOnStatDiff, Component, labelAddOnName, oldStat, newStat)
};
