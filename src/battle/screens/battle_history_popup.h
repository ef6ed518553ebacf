#pragma once

#include "net/protocol/battle_records.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

class ObjectSelector;
namespace engine {
class Label;
class Picture;
class Slider;
} // namespace engine
namespace MasterData {
struct WASObject_Family;
}
namespace ZANTO::Family {
class FamilyMarkButton;
}

namespace BattleHistoryUI {
/// The kinds of source in the comparison of a duel's damage.
ENGINE_ENUM(BattleHistoryType, Damage_None, Damage_ShooterGun1, Damage_ShooterGun2, Damage_Skill);
} // namespace BattleHistoryUI
using BattleHistoryUI::BattleHistoryType;
/// Where the kinds of damage source belong.
class DefsBattleHistory {};

/// What the battle-detail dialog compares: who won, and each player's figures.
struct BattleHistoryPopupData {
    bool isMyWin = false;
    std::vector<ZantoPacket::BattleHistory> histories;
};

/// One row of the comparison: the same source for both players. The ratios are shares of that player's whole damage:
/// all of the source's, and what of it went to cars.
struct DamageInfoGridCellData {
    DamageInfoGridCellData(BattleHistoryType type1, uint32_t id1, std::string summary1, float amount1,
                           float totalRatio1, float carRatio1, BattleHistoryType type2, uint32_t id2,
                           std::string summary2, float amount2, float totalRatio2, float carRatio2)
        : type1{type1},
          id1{id1},
          summary1{std::move(summary1)},
          amount1{amount1},
          totalRatio1{totalRatio1},
          carRatio1{carRatio1},
          type2{type2},
          id2{id2},
          summary2{std::move(summary2)},
          amount2{amount2},
          totalRatio2{totalRatio2},
          carRatio2{carRatio2}
    {
    }

    BattleHistoryType type1;
    uint32_t id1;
    std::string summary1;
    float amount1, totalRatio1, carRatio1;
    BattleHistoryType type2;
    uint32_t id2;
    std::string summary2;
    float amount2, totalRatio2, carRatio2;
};

/// The six rows that compare two players, where each one's damage came from: the first gun, its skill, the second
/// gun, its skill, grenades and the driver. `mine` goes first in every row.
std::vector<DamageInfoGridCellData> DamageRows(const ZantoPacket::BattleHistory& mine,
                                               const ZantoPacket::BattleHistory& opponent);

/// One player's name and family over their half of the comparison.
class BattleHistoryUserInfo : public Component {
public:
    void Init(const std::string& name, const Shared<MasterData::WASObject_Family>& family);

private:
    Ref<ZANTO::Family::FamilyMarkButton> familyButton;
    Ref<engine::Label> userName;
    Shared<MasterData::WASObject_Family> _curFamilyInfo;

    ENGINE_COMPONENT(BattleHistoryUserInfo, Component, familyButton, userName)
};

/// One player's half of a row: the source's icon and name, the damage, and two bars that fill to its shares.
class DamageSummaryInfo : public Component {
public:
    void Init(BattleHistoryType type, uint32_t id, const std::string& summary, float amount, float totalRatio,
              float carRatio);

private:
    Routine _DamageGauge();
    Routine _CarDamageGauge();

    Ref<engine::Picture> actorTexture;
    Ref<engine::Label> summaryLabel;
    Ref<engine::Label> damageAmountLabel;
    Ref<engine::Slider> damageGauge;
    Ref<engine::Slider> carDamageGauge;
    /// The car bar's fill, rounded at both ends when all of the source's damage went to cars, else at its origin.
    Ref<engine::Slider> carDamageSprite;
    std::string capBoth = "pill";
    std::string capOrigin = "pill";
    float _carDamageRatio = 0;
    float _totalDamageRatio = 0;

    ENGINE_COMPONENT(DamageSummaryInfo, Component, actorTexture, summaryLabel, damageAmountLabel, damageGauge,
                     carDamageGauge, carDamageSprite, capBoth, capOrigin)
};

class DamageInfoGridCell : public GridCellBase {
public:
    /// Anything but a DamageInfoGridCellData leaves the cell empty.
    void UpdateCellData(const Any& item) override;

private:
    Ref<DamageSummaryInfo> myInfo;
    Ref<DamageSummaryInfo> opponentInfo;
    std::optional<DamageInfoGridCellData> _curData;

    ENGINE_COMPONENT(DamageInfoGridCell, GridCellBase, myInfo, opponentInfo)
};

/// The two players of a one-to-one duel side by side: who won, each one's total, a tug of war between the totals,
/// and where the damage came from.
class BattleHistoryPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override { _UpdateGrid(); }
    void Init();
    void OnClickClose() { Close(); }

private:
    void _UpdateGrid() { _UpdateCellData(_curData ? _curData->histories : std::vector<ZantoPacket::BattleHistory>{}); }
    void _UpdateCellData(const std::vector<ZantoPacket::BattleHistory>& histories);
    Routine _TugOfWar(float to);

    Ref<engine::Slider> damageGauge;
    Ref<BattleHistoryUserInfo> myInfo;
    Ref<BattleHistoryUserInfo> opponentInfo;
    Ref<ObjectSelector> resultSelector;
    Ref<engine::Label> myTotalDamageLabel;
    Ref<engine::Label> opponentTotalDamageLabel;
    Ref<GridBase> grid;
    std::optional<BattleHistoryPopupData> _curData;

    ENGINE_COMPONENT(BattleHistoryPopup, PopupBase, damageGauge, myInfo, opponentInfo, resultSelector,
                     myTotalDamageLabel, opponentTotalDamageLabel, grid)
};
