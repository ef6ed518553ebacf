#pragma once

#include "data/master/base_reward.h"
#include "net/web/records/league_records.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class ObjectSelector;
class PvpBoxInfoTemplate;
class ZantoNewBuyButton;
namespace engine {
class Tween;
}

/// The slots of the boxes won in league battles. One cell per slot, empty ones included.
class PvPBoxSlot : public GridBase {
private:
    void InitSlot();
    void OnActivated() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(PvPBoxSlot, GridBase)
};

/// What a slot cell shows of its box, by the box's state.
class PvpBoxStatus : public Component {
public:
    virtual void UpdatePvpBox(const Shared<MasterData::WasObject_LeaguePvPBox>& box) = 0;

protected:
    Ref<SceneObject> boxIconObject;
    Vec3 boxScale{1};

    ENGINE_COMPONENT(PvpBoxStatus, Component, boxIconObject, boxScale)
};

/// A box not yet started: how long it will take, its league and name. The newest box of a victory appears.
class PvpBoxIdleStatus : public PvpBoxStatus {
public:
    void UpdatePvpBox(const Shared<MasterData::WasObject_LeaguePvPBox>& box) override;
    void PlayAnim1() { _PlayAppear(0); }
    void PlayAnim2() { _PlayAppear(1); }
    void PlayAnim3() { _PlayAppear(2); }

private:
    void _PlayAppear(size_t clip);
    Routine _Appear(size_t clip);

    Ref<Label> timeLabel;
    Ref<Label> leagueNameLabel;
    Ref<Label> boxNameLabel;
    Ref<SceneObject> uiRoot;
    /// One appear clip per slot, in slot order.
    std::vector<Ref<engine::Tween>> BoxAnimationClips;

    ENGINE_COMPONENT(PvpBoxIdleStatus, PvpBoxStatus, timeLabel, leagueNameLabel, boxNameLabel, uiRoot,
                     BoxAnimationClips)
};

/// A started box: the time left and its price in gems, until it is ready.
class PvpBoxUnlockStatus : public PvpBoxStatus {
public:
    void UpdatePvpBox(const Shared<MasterData::WasObject_LeaguePvPBox>& box) override;

private:
    void OnFrame() override;
    void OnDeactivate() override { _needUpdate = false; }

    Ref<Label> timeLabel;
    Ref<Label> gemLabel;
    Ref<ObjectSelector> selector;

    DateTime _openTime;
    bool _needUpdate = false;

    ENGINE_COMPONENT(PvpBoxUnlockStatus, PvpBoxStatus, timeLabel, gemLabel, selector)
};

/// One slot: empty, or its box in the view of its state. A tap opens a ready box, or shows the box.
class LeaguePvpBoxCell : public GridCellBase {
public:
    ENGINE_NESTED_ENUM(BoxEmpty, Empty, HasBox);

    void UpdateCellData(const Any& item) override;
    void ProcessGridCellEvent(GridCellEvent event) override;
    void OnClickCell();

private:
    void _OnRewards(const std::vector<MasterData::BaseReward>& rewards);
    void _OnOpened();
    void _OnFailed();

    OptionalRef<ObjectSelector> emptySelector;
    Ref<ObjectSelector> unlockSelector;
    OptionalRef<Picture> textureBox;
    Ref<SceneObject> objectTab;

    uint32_t _currentBoxSlot = 0;
    uint32_t _currentBoxGrade = 0;

    ENGINE_COMPONENT(LeaguePvpBoxCell, GridCellBase, emptySelector, unlockSelector, textureBox, objectTab)
};

/// The box popup's content: start the unlocking, count down, finish it for gems, open it.
class PvpBoxSlotInfo : public Component {
public:
    void UpdateBox(uint32_t slot);
    void OnClickOpen();
    void OnClickOpenImmediately();
    void OnClickOpenImmediatelyFail();
    void OnClickGetReward();

private:
    void OnFrame() override;
    void _ShowReady();
    void _SendResetCoolTime();
    void _OnStarted();
    void _OnCoolTimeReset();
    void _OnRewards(const std::vector<MasterData::BaseReward>& rewards);
    void _OnOpened();
    void _OnOpenFailed();

    Ref<PvpBoxInfoTemplate> boxInfo;
    Ref<ObjectSelector> statusSelector;
    Ref<ObjectSelector> unlockingSelector;
    Ref<Label> fullTimeLabel;
    Ref<Label> countDownLabel;
    Ref<ZantoNewBuyButton> openNowButton;

    uint32_t _currentBoxSlot = 0;
    uint32_t _currentBoxIdx = 0;
    uint32_t _currentBoxGrade = 0;
    DateTime _boxOpenTime;
    bool _updateMyTime = false;
    bool _cooltimeReset = false;
    bool _getReward = false;

    ENGINE_COMPONENT(PvpBoxSlotInfo, Component, boxInfo, statusSelector, unlockingSelector, fullTimeLabel,
                     countDownLabel, openNowButton)
};

/// A box of a slot. Opened with the slot's number.
class PvPBoxInfoPopup : public PopupBase {
private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<PvpBoxSlotInfo> slotInfo;

    ENGINE_COMPONENT(PvPBoxInfoPopup, PopupBase, slotInfo)
};

/// What a league battle pays in the player's league.
class PvPBattleHelpPopup : public PopupBase {
private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<Label> labelExp;
    Ref<Label> labelDM;
    Ref<Label> labelSeasonGem;

    ENGINE_COMPONENT(PvPBattleHelpPopup, PopupBase, labelExp, labelDM, labelSeasonGem)
};

/// The red dot of the lobby's battle button: a box is ready to open.
class BattleButtonIndicator : public Component {
private:
    /// Whether any held box is started and its time is up.
    static bool AnyBoxReady();
    void OnActivate() override;
    void OnDeactivate() override;
    void _Refresh();

    Ref<SceneObject> redDot;

    ENGINE_COMPONENT(BattleButtonIndicator, Component, redDot)
};

/// A count of trophies, faint while there are none.
class Trophy : public Component {
public:
    void SetCount(uint32_t count);

private:
    Ref<Label> countLabel;
    Ref<Sprite> trophySprite;

    ENGINE_COMPONENT(Trophy, Component, countLabel, trophySprite)
};
