// The dialogs of the notification popup, one for each kind of record.
#pragma once

#include "lobby/shell/notifications/notification_popup.h"

class CashShopPackageInfo;
class GridBase;
class LeagueEnd;
class PolicyAgreement;
namespace engine {
class Label;
class Picture;
} // namespace engine

class NotificationInfoDialog : public NotificationBaseDialog {
public:
    void UpdateDialog(const NotificationManager::Record& data) override;

    Ref<engine::Label> label;

    ENGINE_COMPONENT(NotificationInfoDialog, NotificationBaseDialog, label)
};

/// What was received, with the picture of where it came from, a page of rewards per tap.
class NotificationRewardDialog : public NotificationBaseDialog {
public:
    void UpdateDialog(const NotificationManager::Record& data) override;
    /// The next page, or the end.
    void OnClickDialog();

    Ref<engine::Picture> picture;
    Ref<engine::Label> message;
    Ref<GridBase> rewardGrid;
    int countPerPage = 4;

private:
    void _ShowPage();

    std::vector<MasterData::BaseReward> _rewards;
    size_t _index = 0;

    ENGINE_COMPONENT(NotificationRewardDialog, NotificationBaseDialog, picture, message, rewardGrid, countPerPage)
};

/// The new level; at the level of the survey it asks for the player's opinion first.
class NotificationLevelUpDialog : public NotificationBaseDialog {
public:
    /// The level at which players are asked to take the survey.
    static constexpr uint32_t kSurveyLevel = 5;

    void UpdateDialog(const NotificationManager::Record& data) override;
    void CloseDialog() override;
    void OnClickSurvey();
    void OnClickSkipSurvey() { NotificationBaseDialog::CloseDialog(); }

    Ref<SceneObject> mainPanel;
    Ref<SceneObject> surveyPanel;
    Ref<engine::Label> levelLabel;
    bool cbtSurvey = true;

    ENGINE_COMPONENT(NotificationLevelUpDialog, NotificationBaseDialog, mainPanel, surveyPanel, levelLabel, cbtSurvey)
};

/// Last season's result and rewards, after the league's mark has played.
class NotificationLeagueStartDialog : public NotificationBaseDialog {
public:
    void UpdateDialog(const NotificationManager::Record& data) override;
    void CloseDialog() override;

    Ref<LeagueEnd> leagueEnd;
    Ref<SceneObject> markHolder;

private:
    /// Seconds that a mark without an animation stays before the result.
    static constexpr float kMarkWithoutAnimation = 2;

    bool _SetDynamicMark(uint32_t leagueID);
    void _ShowLeagueEnd();

    Shared<NotificationLeagueStart> _data;

    ENGINE_COMPONENT(NotificationLeagueStartDialog, NotificationBaseDialog, leagueEnd, markHolder)
};

/// The offer of a package, in the package's own panel.
class NotificationProducts : public NotificationBaseDialog {
public:
    void UpdateDialog(const NotificationManager::Record& data) override;
    /// Offers shown once ask before they go.
    void OnClickClose();
    void OnClickPolicy();

    Ref<SceneObject> packageHolder;
    Ref<PolicyAgreement> policyAgreement;

private:
    void _OnClosePopupPackage();

    Shared<NotificationProductsData> _data;
    Ref<SceneObject> _panel;

    ENGINE_COMPONENT(NotificationProducts, NotificationBaseDialog, packageHolder, policyAgreement)
};
