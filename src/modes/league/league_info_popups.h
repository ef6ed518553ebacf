#pragma once

#include "data/master/base_reward.h"
#include "data/master/defs/defs_league.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class CameraRenderObject;
class RewardCard;
class RewardCardTemplate;
namespace engine {
class Animator;
}
namespace MasterData {
struct MasterLeagueInfo;
}

/// The league table: one line per grade, with its leagues and whether the player has reached them.
class LeagueInfoPopup : public PopupBase {
    ENGINE_COMPONENT(LeagueInfoPopup, PopupBase)
};

struct LeagueInfoGridCellData {
    DefsLeague::LeagueGrade leagueGrade = DefsLeague::LeagueGrade::None;
    uint32_t minPoint = 0;
    uint32_t maxPoint = 0;
    std::string Icon;
};

class LeagueInfoGrid : public GridBase {
public:
    /// The leagues of each grade in table order, the grades in the order of their first league.
    static std::vector<std::pair<DefsLeague::LeagueGrade, std::vector<Shared<MasterData::MasterLeagueInfo>>>>
    LeaguesByGrade();

private:
    void OnActivated() override;

    std::optional<std::vector<LeagueInfoGridCellData>> _tempList;

    ENGINE_COMPONENT(LeagueInfoGrid, GridBase)
};

class LeagueInfoGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<Sprite> spriteIcon;
    Ref<Label> labelLeagueName;
    Ref<SceneObject> objectLock;
    Ref<SceneObject> objectUnLock;
    Ref<GridBase> subLeagueGrid;

    LeagueInfoGridCellData _leagueGridCellData;

    ENGINE_COMPONENT(LeagueInfoGridCell, GridCellBase, spriteIcon, labelLeagueName, objectLock, objectUnLock,
                     subLeagueGrid)
};

struct LeagueInfoSubLeagueCellData {
    /// The league's place in its grade, counted from the lowest: the numeral of "Bronze II" less one.
    int index = 0;
    Shared<MasterData::MasterLeagueInfo> leagueInfo;
};

/// One league of a grade: its fame range, its place in the grade, and a tap to what it unlocks.
class LeagueInfoSubLeagueCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OpenLeagueUnlockInfo();

private:
    void OnDeactivate() override { subLeagueData.reset(); }

    Ref<Label> labelPromoteFame;
    std::vector<Ref<SceneObject>> objectSubLeague;
    Ref<SceneObject> objectCurrent;
    Color lockedColor{0.5f, 0.5f, 0.5f, 1};
    Color defaultColor{1, 1, 1, 1};

    std::optional<LeagueInfoSubLeagueCellData> subLeagueData;

    ENGINE_COMPONENT(LeagueInfoSubLeagueCell, GridCellBase, labelPromoteFame, objectSubLeague, objectCurrent,
                     lockedColor, defaultColor)
};

struct LeagueUnlockInformationPopupData {
    uint32_t LeagueID = 0;
};

/// One league: its fame range, what it unlocks and what reaching it first gives, paged through every league.
class LeagueUnlockInformationPopup : public PopupBase {
public:
    void OnClickPrevLeague();
    void OnClickNextLeague();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void _UpdateLeagueInfo(uint32_t id);
    void _UpdateLeagueUnlockList();
    void _UpdateAccomplishmentReward(const MasterData::MasterLeagueInfo& league);

    Ref<Sprite> spriteLeagueMark;
    Ref<Label> labelLeagueNameTitle;
    Ref<Label> labelLeagueName;
    Ref<Label> labelLeagueFame;
    Ref<GridBase> unlockItemGrid;
    Ref<SceneObject> objectNoItem;
    /// Makes the first-arrival card where it stands, on first use.
    Ref<RewardCardTemplate> pivotAccomplishmentRewardCard;
    Ref<Button> buttonPrevLeague;
    Ref<Button> buttonNextLeague;
    Ref<Label> labelLeagueIdx;
    Ref<SceneObject> noAccomplishmentReward;

    std::optional<LeagueUnlockInformationPopupData> unlockData;
    uint32_t _leagueIdx = 0;
    OptionalRef<RewardCard> _loadedAccomplishmentRewardCard;

    ENGINE_COMPONENT(LeagueUnlockInformationPopup, PopupBase, spriteLeagueMark, labelLeagueNameTitle, labelLeagueName,
                     labelLeagueFame, unlockItemGrid, objectNoItem, pivotAccomplishmentRewardCard, buttonPrevLeague,
                     buttonNextLeague, labelLeagueIdx, noAccomplishmentReward)
};

/// An item that a league unlocks.
class LeagueUnlockItemCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<RewardCardTemplate> rewardCard;
    MasterData::BaseReward _rewardInfo;

    ENGINE_COMPONENT(LeagueUnlockItemCell, GridCellBase, rewardCard)
};

/// The season rewards of every grade, scrolled so that the player's grade stands at the top.
class LeagueRewardInfoPopup : public PopupBase {
    ENGINE_COMPONENT(LeagueRewardInfoPopup, PopupBase)
};

class LeagueRewardGridCell : public Component {
public:
    void UpdateLeague(DefsLeague::LeagueGrade grade);
    float GetGridWidgetHeight() const;

private:
    Ref<GridBase> rewardLevelGrid;
    Ref<Sprite> spriteLeagueFlag;
    Ref<Label> labelLeagueGrade;

    ENGINE_COMPONENT(LeagueRewardGridCell, Component, rewardLevelGrid, spriteLeagueFlag, labelLeagueGrade)
};

class LeagueRewardGrid : public Component {
public:
    static constexpr int kGrades = 7;

private:
    void OnActivate() override;
    Routine _CalcScrollPosition();

    Ref<ScrollView> uiScroll;
    Ref<LeagueRewardGridCell> rewardCell;
    Ref<SceneObject> pivotRewardCell;
    int heightSpace = 12;

    std::vector<Ref<LeagueRewardGridCell>> _cellList;
    float totalHeight = 0;

    ENGINE_COMPONENT(LeagueRewardGrid, Component, uiScroll, rewardCell, pivotRewardCell, heightSpace)
};

/// A step of a bonus gauge.
class LeagueRewardBonusGaugeCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;

private:
    Ref<SceneObject> objectGaugeFront;

    ENGINE_COMPONENT(LeagueRewardBonusGaugeCell, GridCellBase, objectGaugeFront)
};

/// A league's box turning on a stand of its own, drawn into a texture of the screen.
class LeagueBox : public Component {
public:
    void Init(const Ref<Picture>& uiTexture);
    void PlayAppear();
    void PlayClose();

private:
    void OnDeactivate() override;

    Ref<CameraRenderObject> renderObject;
    OptionalRef<engine::Animator> animator;

    ENGINE_COMPONENT(LeagueBox, Component, renderObject, animator)
};
