#pragma once

#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct WASObject_BingoRow;
}
namespace ZANTO::Job {
class JobListGrid;
}
class BingoFlyEffect;
class ObjectSelector;
class UIScaleAnimation;

/// The root of the lobby zone JobList: the player's job slots, the crew's job level with its level-up, and the way
/// to the bingo board. Every slot's state comes from the profile; the screen sends the player's requests.
class JobListPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnBackButton();
    /// Gives the currency bar this screen's elements and title, as on opening and when a page over it has gone.
    static void ShowInMoneyBar();
    /// After a collected job's reward dialog has closed.
    void EndJobReward();

    void LevelUpJobList();
    void OpenJobBingPopup();
    void OpenTooltipPopup();
    void OnCloseJobLevelUpPopup();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    void _UpdateJobGaugeValue(uint32_t level, uint32_t exp, uint32_t maxExp);
    void _CheckBingoReward();
    void _RequestBingoRowReward(const Shared<MasterData::WASObject_BingoRow>& row);
    void _OnBingoRowRewarded();
    void _OnBingoRowFailed();
    void _OnBingoRowUnstable();
    void _UpdateJobList();
    void _LevelUpJobList();
    void _UpdateGaugeFromProfile();
    Routine _AnimateGauge(float target);

    Ref<BingoFlyEffect> bingoTemplate;
    Ref<Slider> jobLevelGauge;
    Ref<SceneObject> jobLevelUpAnimation;
    Ref<Label> jobLevelDesc;
    Ref<ObjectSelector> jobMaxLevelSelector;
    OptionalRef<SceneObject> tutorialTouchLock;
    Ref<ZANTO::Job::JobListGrid> jobListGrid;
    Ref<ScrollView> scrollView;
    Ref<UIScaleAnimation> bingoButton;
    Ref<Button> jobLevelUpButton;

    Shared<MasterData::WASObject_BingoRow> _requestedRow;

    ENGINE_COMPONENT(JobListPopup, PopupBase, bingoTemplate, jobLevelGauge, jobLevelUpAnimation, jobLevelDesc,
                     jobMaxLevelSelector, tutorialTouchLock, jobListGrid, scrollView, bingoButton, jobLevelUpButton)
};
