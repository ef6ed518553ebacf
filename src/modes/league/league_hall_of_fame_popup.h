#pragma once

#include "net/web/records/league_records.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class ZantoUIGrade;

/// The best players of one finished season.
class LeagueHallOfFameGrid : public GridBase {
public:
    void UpdateHallOfFame(const Shared<MasterData::WASObjectLeagueHallOfFame>& season);
    void UpdateNoRank();

private:
    Ref<Label> labelSeasonName;
    Ref<SceneObject> objectNoRank;

    ENGINE_COMPONENT(LeagueHallOfFameGrid, GridBase, labelSeasonName, objectNoRank)
};

struct LeagueHallOfFameGridCellData {
    Shared<MasterData::WASObjectSeasonTopRanking> hallOfFameRankingInfo;
};

/// One of a season's best: the first three show their medal in place of the number.
class LeagueHallOfFameGridCell : public GridCellBase {
public:
    static constexpr uint32_t kMedalRanks = 3;

    void UpdateCellData(const Any& item) override;

private:
    Ref<Label> labelRank;
    Ref<Label> labelName;
    Ref<Label> labelFame;
    Ref<ZantoUIGrade> gradeRank;

    LeagueHallOfFameGridCellData cellData;

    ENGINE_COMPONENT(LeagueHallOfFameGridCell, GridCellBase, labelRank, labelName, labelFame, gradeRank)
};

/// The hall of fame: finished seasons, newest first shown, paged left to older ones. What it was sent stays with the
/// popup, and is asked for again only once a newer season has finished.
class LeagueHallOfFamePopup : public PopupBase {
public:
    void OnClickLeftButton();
    void OnClickRightButton();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    bool _NeedUpdate() const;
    void _SendHallOfFame();
    void _OnHallOfFame(const std::vector<Shared<MasterData::WASObjectLeagueHallOfFame>>& seasons);
    void _OnAnswered();
    void _OnNetError();
    void _UpdateHallOfFame();

    Ref<LeagueHallOfFameGrid> gridHallOfFame;
    Ref<Button> buttonLeft;
    Ref<Button> buttonRight;

    std::vector<Shared<MasterData::WASObjectLeagueHallOfFame>> _hallOfFameList;
    int _hallOfFameIndex = 0;
    int _hallOfFameStartIndex = 0;

    ENGINE_COMPONENT(LeagueHallOfFamePopup, PopupBase, gridHallOfFame, buttonLeft, buttonRight)
};
