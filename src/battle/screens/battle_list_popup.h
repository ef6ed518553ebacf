#pragma once

#include "lobby/shell/guides/contents_guide_checker.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"

namespace engine {
class Label;
class Picture;
class Sprite;
} // namespace engine

/// The battles of the adventure screen, in the order of the list.
ENGINE_ENUM(BattleListType, Story, Sponsor, Boss);

/// The guides that decide whether a mode is open.
struct BattleUnlockData {
    BattleListType type = BattleListType::Story;
    std::vector<ContentsGuideData> guideList;

    ENGINE_RECORD(BattleUnlockData, type, guideList)
};

/// The decoration of one mode.
struct BattleListCellAdditiveData {
    BattleListType type = BattleListType::Story;
    OptionalRef<SceneObject> additiveObject;

    ENGINE_RECORD(BattleListCellAdditiveData, type, additiveObject)
};

/// Shows the decoration of the mode of its cell.
class BattleListAdditive : public Component {
public:
    void UpdateAdditive(BattleListType mode);

private:
    std::vector<BattleListCellAdditiveData> additiveObjects;
    Ref<SceneObject> _loadedObejct;

    ENGINE_COMPONENT(BattleListAdditive, Component, additiveObjects)
};

/// One mode: its title, picture and description, and whether it is open or locked.
class BattleListCell : public GridCellBase {
public:
    /// Takes a BattleListType.
    void UpdateCellData(const Any& item) override;
    void OnClickCell();
    void OnClickDisable();
    /// Asks for the sponsor again, and redraws the cell with the new one.
    void OnSponsorUpdate();

    BattleListType BattleType() const { return _battleType; }

private:
    void _UpdateUI();
    void _SponsorInvoke();

    Ref<engine::Sprite> spriteTitle;
    Ref<engine::Picture> textureBattle;
    Ref<SceneObject> objectLock;
    Ref<SceneObject> objectRedDot;
    std::vector<BattleUnlockData> guideData;
    Ref<BattleListAdditive> additiveObject;
    Ref<engine::Label> labelModeDesc;
    Ref<ContentsGuideChecker> checker;
    BattleListType _battleType = BattleListType::Story;

    ENGINE_COMPONENT(BattleListCell, GridCellBase, spriteTitle, textureBattle, objectLock, objectRedDot, guideData,
                     additiveObject, labelModeDesc)
};

/// The list of the adventure screen, one cell a mode.
class BattleList : public GridBase {
public:
    void InitBattleList();
    void ProcessGridBaseEvent(Ref<GridCellBase> cell, GridBaseEvent event) override;

    static void OnSelectBattle(BattleListType mode);

    ENGINE_COMPONENT(BattleList, GridBase)
};

/// The adventure screen: the battles fought against the server's crews, story, sponsor and boss.
class BattleListPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnBackButton();

private:
    Routine _CloseLoadingPage();

    Ref<BattleList> battleList;
    RoutineHandle _closeLoadingPage;

    ENGINE_COMPONENT(BattleListPopup, PopupBase, battleList)
};
