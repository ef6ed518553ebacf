#pragma once

#include "data/master/defs/defs_character.h"
#include "ui/behaviours/activators.h"
#include "ui/grids/page_indicator.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CarPropertyDiagram;
namespace engine {
class Antialiasing;
class Camera;
} // namespace engine
namespace MasterData {
struct MasterCarInfo;
struct MasterShop_Car;
struct WAS_CarInfo;
} // namespace MasterData
class CameraRenderObject;
class CarAddStatEffect;
class CarSkinInfo;
class GridBase;
class LeagueLock;
class ObjectSelector;
class TalentCount;
class UIDisableLabel;
class ZantoNewBuyButton;

struct CarPageGridCellData : PageGridCellData {
    uint32_t CarID = 0;
};

/// The dot of one car's page, marked while the car is new.
class CarPageGridCell : public PageGridCell {
public:
    void UpdateCellData(const Any& item) override;
    void UpdateIndicator(bool isCurrent) override;

private:
    OptionalRef<SceneObject> objectNew;
    CarPageGridCellData carPageCellData;
    bool lastCurrent = false;

    ENGINE_COMPONENT(CarPageGridCell, PageGridCell, objectNew)
};

/// A car's score; grey for one the player does not own.
class CarScore : public Component {
public:
    void UpdateScore(const MasterData::WAS_CarInfo& car);
    void UpdateScore(const MasterData::MasterCarInfo& row);

private:
    void _Show(float score, bool owned);

    Ref<Sprite> spriteIcon;
    Ref<UIDisableLabel> labelScoreName;
    Ref<UIDisableLabel> labelScore;

    ENGINE_COMPONENT(CarScore, Component, spriteIcon, labelScoreName, labelScore)
};

/// A car's plain stats from its row.
class CarStat : public Component {
public:
    void UpdateCar(const MasterData::MasterCarInfo& row);

private:
    Ref<Label> labelLevel;
    Ref<Label> labelHP;
    Ref<Label> labelArmor;
    Ref<Label> labelMobility;

    ENGINE_COMPONENT(CarStat, Component, labelLevel, labelHP, labelArmor, labelMobility)
};

/// How the car panel looks for a car owned, and for one not owned.
class CarSkinUIMine : public Component {
public:
    void UpdateUI(bool isMine);

private:
    void OnDeactivate() override;

    std::vector<Ref<Label>> labelBrownColors;
    std::vector<Ref<Label>> labelGrayColors;
    std::vector<Ref<SceneObject>> objectEnable;
    std::vector<Ref<SceneObject>> objectDisable;
    Color disableColor{0.5f, 0.52f, 0.6f, 1};
    Color brownColor{1, 0.69f, 0.18f, 1};
    Color grayColor{0.8f, 0.83f, 0.9f, 1};
    /// Turned grey for a car not owned: the picture of the stand.
    OptionalRef<Sprite> colorCorrection;

    bool _wasGray = false;

    ENGINE_COMPONENT(CarSkinUIMine, Component, labelBrownColors, labelGrayColors, objectEnable, objectDisable,
                     disableColor, brownColor, grayColor, colorCorrection)
};

namespace CarEnhance {

/// The car screen's panel: name, level, stats with their bonuses, skills and score, then by ownership the level-up
/// and the skins, or the price.
class CarInfoBox : public Component {
public:
    void SetCarInfo(uint32_t carID);
    void SetCarInfo(const Shared<MasterData::MasterCarInfo>& row);
    void OnTooltipHP();
    void OnTooltipArmor();
    void OnTooltipMobility();
    void OnCloseTooltip();
    void OnLevelUpButton();
    void OnClickCarSkinButton();
    void BuyCar();

    std::string _GetToolTipMsg(CarStatType kind) const;

    uint32_t carID = 0;

private:
    /// What the state selector shows.
    enum class State { Locked, OnSale, Owned };

    void OnCreate() override;
    void OnDeactivate() override { RestartEffect(levelUpEffect, false); }
    void _OpenTooltip(CarStatType kind, const SceneObject& row);
    void _SendLevelUp();
    void _OnLevelledUp();
    void SendBuyCar();
    void _OnBought();

    Ref<Label> carName;
    Ref<Label> carLevel;
    Ref<Label> carMaxLevel;
    Ref<ObjectSelector> maxLevelSelector;
    Ref<CarAddStatEffect> carHPStat;
    Ref<CarAddStatEffect> carArmorStat;
    Ref<CarAddStatEffect> carMobilityStat;
    OptionalRef<SceneObject> levelUpEffect;
    Ref<ZantoNewBuyButton> levelUpButton;
    Ref<ZantoNewBuyButton> buttonBuy;
    Ref<GridBase> skillGrid;
    Ref<CarSkinUIMine> uiMine;
    Ref<SceneObject> objectMine;
    Ref<SceneObject> objectCarSkin;
    Ref<ObjectSelector> carStateSelector;
    Ref<TalentCount> talentCount;
    Ref<LeagueLock> leagueLock;
    Ref<SceneObject> objectRedDot;
    /// Shown on the first visit of a car won or bought since.
    OptionalRef<SceneObject> objectNewCar;
    Ref<CarScore> carScore;
    OptionalRef<CarPropertyDiagram> carDiagram;

    Shared<MasterData::WAS_CarInfo> currentCar;
    Shared<MasterData::MasterCarInfo> masterCar;
    Shared<MasterData::MasterShop_Car> currentCarShop;

    ENGINE_COMPONENT(CarInfoBox, Component, carName, carLevel, carMaxLevel, maxLevelSelector, carHPStat, carArmorStat,
                     carMobilityStat, levelUpEffect, levelUpButton, buttonBuy, skillGrid, uiMine, objectMine,
                     objectCarSkin, carStateSelector, talentCount, leagueLock, objectRedDot, objectNewCar, carScore,
                     carDiagram)
};

} // namespace CarEnhance

/// The zone Car: pages through the cars on sale, with the model on the hideout's car stand, and buys and levels them
/// up; an owned car's skins are bought and equipped below.
class CarPopup : public PopupBase {
public:
    void Select(int index);
    void Next() { Select(carShopIdx + 1); }
    void Prev() { Select(carShopIdx - 1); }
    void UpdateUI();
    void InitPage(int initPage);
    void UpdateCar();
    Shared<MasterData::MasterCarInfo> GetSelectedMasterCarInfo() const;
    /// Glides the car's picture to where `target` is, and to its size.
    void UpdateRenderPosition(const Ref<SceneObject>& target);
    void OnTalent();
    void OnBackButton();

    int carShopIdx = 0;
    uint32_t carID = 0;

private:
    void UpdateUserCar();
    void ReInitPage(uint32_t carID);
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnter() override;
    void OnCloseEnd() override;

    Ref<CarEnhance::CarInfoBox> infoBox;
    Ref<CarSkinInfo> carSkinInfo;
    Ref<Picture> carRender;
    Ref<CameraRenderObject> cameraRender;
    Ref<PageIndicator> pageIndicator;

    /// The hideout camera's smoothing, which this screen switches off while it shows the car.
    OptionalRef<engine::Antialiasing> anti;
    OptionalRef<engine::Camera> _camera;
    engine::LayerMask preCullMask;
    Shared<MasterData::MasterShop_Car> currentCarShop;

    ENGINE_COMPONENT(CarPopup, PopupBase, infoBox, carSkinInfo, carRender, cameraRender, pageIndicator)
};
