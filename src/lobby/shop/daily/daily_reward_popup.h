#pragma once

#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class RewardCard;
class RewardCardTemplate;
namespace engine {
class Tween;
}
namespace MasterData {
struct MasterLoginReward;
}

/// Whether a claim made at `last` was made on the server's day of `now`. The whole date counts, not the day of the
/// year alone.
bool IsSameServerDay(DateTime last, DateTime now);

/// The lobby's icon of the login schedule. Once a day it queues the daily reward popup.
class DailyRewardChecker : public Component {
public:
    void OpenPopup();

private:
    void OnActivate() override;

    Ref<SceneObject> objectDailyReward;

    ENGINE_COMPONENT(DailyRewardChecker, Component, objectDailyReward)
};

/// One reward a day: the schedule's cards, seven to a page. Opening it on a new day claims that day's reward and
/// stamps it.
class DailyRewardPopup : public PopupBase {
public:
    static constexpr int _rewardPerPage = 7;

    void SelectTab(int selectedPage);
    void OnPrevButton() { SelectTab(_curPage - 1); }
    void OnNextButton() { SelectTab(_curPage + 1); }
    void TestStamp();
    int CurrentPage() const { return _curPage; }

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnCloseEnd() override;
    void _OnRewardInfo();
    void _UpdateRewardInfo();
    void _OnNetError();
    void GetDailyReward();
    void _OnClaimed();
    void _OnClaimFailed();
    void _OnClaimNetError();
    Routine _Stamp();
    /// Marks and queues the claimed reward, once, whether the stamp has ended or the popup was closed first.
    void _DeliverClaim();

    Ref<SceneObject> objectRoot;
    Ref<SceneObject> objectPage;
    Ref<Button> buttonPrevPage;
    Ref<Button> buttonNextPage;
    Ref<Label> labelPage;
    Ref<GridBase> gridReward;
    Ref<Picture> textureTitle;
    Ref<Label> labelPeriod;
    std::vector<Shared<MasterData::MasterLoginReward>> _loginReward;
    uint32_t _rewardType1 = 0;
    uint32_t _rewardType2 = 0;
    uint32_t _rewardAmount = 0;
    int _curPage = 0;
    int _maxPage = 1;
    bool _claimPending = false;

    ENGINE_COMPONENT(DailyRewardPopup, PopupBase, objectRoot, objectPage, buttonPrevPage, buttonNextPage, labelPage,
                     gridReward, textureTitle, labelPeriod)
};

/// One day of the schedule: its reward, and the stamp once it has been received.
class DailyRewardCardCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    /// Stamps the day that was just claimed; any other day ends at once.
    Routine Stamp();

private:
    void _ShowReceived(bool received);

    Ref<RewardCard> rewardCardTemplate;
    Ref<Label> labelDay;
    Ref<SceneObject> objectStamp;
    Ref<engine::Tween> tweenScale;
    Ref<Sprite> background;
    Color grayBackgroundColor{0.45f, 0.45f, 0.5f, 1};
    OptionalRef<RewardCard> _rewardCard;
    uint32_t _day = 0;

    ENGINE_COMPONENT(DailyRewardCardCell, GridCellBase, rewardCardTemplate, labelDay, objectStamp, tweenScale,
                     background, grayBackgroundColor)
};
