#pragma once

#include "net/web/records/league_records.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class LeagueSeasonInfo;
class ObjectSelector;
class ZantoTabUI;

/// Which of the league screen's tabs is shown.
ENGINE_ENUM(LeaguePopupState, MyLeague = 0, AllLeague = 1);

/// A ranked player on a line: rank with its marker for the first places, level, name, fame and league.
class LeagueRankingUI : public Component {
public:
    void SetRankingInfo(const Shared<MasterData::WASObjectLeague>& row);
    void SetRankingInfo(const Shared<MasterData::WASObjectSeasonTopRanking>& row);

private:
    /// Rank 0, or one past the markers, shows none.
    void UpdateTopRanker(int rank);
    Ref<Label> labelRank;
    Ref<Label> labelLevel;
    Ref<Label> labelName;
    Ref<Label> labelFame;
    OptionalRef<Label> labelLeagueName;
    OptionalRef<Label> labelFamily;
    OptionalRef<Sprite> spriteLeagueMark;
    OptionalRef<ObjectSelector> selectorTopRanker;

    ENGINE_COMPONENT(LeagueRankingUI, Component, labelRank, labelLevel, labelName, labelFame, labelLeagueName,
                     labelFamily, spriteLeagueMark, selectorTopRanker)
};

/// A ranking, with the player's own line pinned below it while that line is scrolled out of view below.
///
/// It recycles its lines, so that it holds lines only for the ranks in view however long the ranking is: the own
/// line's place is checked by the line that shows it, and once no line does, it lies below the lines in use or above.
class LeagueRankingGrid : public GridBase {
public:
    /// The most lines a ranking shows: a grid that keeps a line for each reserves them all when it is made.
    static constexpr int kReservedCells = 200;
    /// The own line is pinned only when it is further down than this many lines.
    static constexpr int kPinnedAfter = 6;

    Routine AddRankingData(std::vector<Shared<MasterData::WASObjectLeague>> rows);
    void OnMyRankAppear();
    void OnMyRankDisappear();

    Ref<LeagueRankingUI> objectMyRank;

private:
    void OnCreated() override;
    void OnFixedStep() override;

    /// The own line's place in the ranking; -1 when the player is not in it.
    int _myIndex = -1;

    ENGINE_COMPONENT(LeagueRankingGrid, GridBase, objectMyRank)
};

class LeagueRankingGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnSelectRank();
    bool IsMine() const { return isMine; }

private:
    void OnFixedStep() override;

    Ref<LeagueRankingUI> rankingUI;
    Ref<SceneObject> objectFrame;
    Ref<SceneObject> objectMyFrame;
    /// How far above the list's bottom edge the own line counts as out of view: the pinned line's height.
    float heightFrame = 0;

    Shared<MasterData::WASObjectLeague> cellData;
    bool visible = false;
    bool isMine = false;

    ENGINE_COMPONENT(LeagueRankingGridCell, GridCellBase, rankingUI, objectFrame, objectMyFrame, heightFrame)
};

/// The player's own group: its league and name, and how far the fame has come towards promotion.
class LeagueMyGroup : public Component {
private:
    void OnActivate() override;

    Ref<Label> labelLeagueName;
    Ref<Label> labelLeagueGroupName;
    Ref<Label> labelPromoteFameMin;
    Ref<Label> labelPromoteFameMax;
    Ref<Label> labelPromoteFameCurrent;
    Ref<Slider> progressPromoteFame;

    ENGINE_COMPONENT(LeagueMyGroup, Component, labelLeagueName, labelLeagueGroupName, labelPromoteFameMin,
                     labelPromoteFameMax, labelPromoteFameCurrent, progressPromoteFame)
};

/// The league screen: the ranking of the player's group, or of the best players of all leagues with the season.
/// A tab asked again within `kUpdateTerm` of its last answer shows that answer without asking.
class LeaguePopup : public PopupBase {
public:
    /// Seconds of game time.
    static constexpr float kUpdateTerm = 30;

    void UpdateUI();
    void OnSelectMyLeague();
    void OnSelectAllLeague();
    void OnSelectHallOfFame();
    void OpenLeagueInfoPopup();
    /// The league table, one line per grade.
    void OpenLeagueTable();

    LeaguePopupState State() const { return currentPopupState; }
    /// Whether the list is still being filled line by line.
    bool IsFilling() const { return _display.IsRunning(); }

private:
    void SetFlag(uint32_t leagueID);
    void UpdateMyRanking();
    void UpdateTopRanking();
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    void _OnGroupRanking(const MasterData::WASObjectLeagueGroupRanking& ranking);
    void _OnTopRanking(const std::vector<Shared<MasterData::WASObjectLeague>>& ranking);
    void _OnNetError();
    Routine _ShowRanking(std::vector<Shared<MasterData::WASObjectLeague>> source);

    Ref<LeagueRankingGrid> leagueRankingGrid;
    Ref<SceneObject> objectLeagueRanking;
    Ref<LeagueSeasonInfo> leagueSeasonInfo;
    Ref<SceneObject> myLeague;
    Ref<Sprite> leagueMark;
    Ref<SceneObject> objectLoadingIndicator;
    Ref<ZantoTabUI> tabUI;

    std::vector<Shared<MasterData::WASObjectLeague>> rankingList;
    LeaguePopupState currentPopupState = LeaguePopupState::AllLeague;
    std::vector<Shared<MasterData::WASObjectLeague>> leagueTopRanking;
    Shared<MasterData::WASObjectLeagueGroupRanking> leagueMyGroupRanking;
    float lastUpdatedTopRanking = 0;
    float lastUpdatedMyRanking = 0;
    RoutineHandle _display;

    ENGINE_COMPONENT(LeaguePopup, PopupBase, leagueRankingGrid, objectLeagueRanking, leagueSeasonInfo, myLeague,
                     leagueMark, objectLoadingIndicator, tabUI)
};
