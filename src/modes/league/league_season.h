#pragma once

#include "net/web/records/league_records.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class RewardCardTemplate;

/// The season on the league screen: its number and the time left, with a reminder set for the next one. The
/// schedule is asked for once per panel.
class LeagueSeasonInfo : public Component {
private:
    void OnActivate() override;
    void _OnSchedule(const MasterData::WASObject_LeagueSchedule& schedule);
    void _OnAnswered();
    void _OnNetError();
    void _CloseLeagueScreen();
    void _UpdateEndTime();

    Ref<Label> labelSeasonEnd;
    Ref<Label> labelSeason;

    Shared<MasterData::WASObject_LeagueSchedule> _schedule;

    ENGINE_COMPONENT(LeagueSeasonInfo, Component, labelSeasonEnd, labelSeason)
};

/// A mark shown while the next league's first-arrival reward is still to come; its control shows that reward.
class LeagueAccomplishmentRewardCheck : public Component {
public:
    void ShowAccomplishmentReward();

private:
    void OnActivate() override;

    Ref<SceneObject> objectUIRoot;

    ENGINE_COMPONENT(LeagueAccomplishmentRewardCheck, Component, objectUIRoot)
};

/// What reaching a league for the first time gives. Opened with the league's id.
class LeagueAccomplishmentRewardPopup : public PopupBase {
private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    Ref<Label> labelLeagueName;
    Ref<RewardCardTemplate> rewardCard;

    ENGINE_COMPONENT(LeagueAccomplishmentRewardPopup, PopupBase, labelLeagueName, rewardCard)
};
