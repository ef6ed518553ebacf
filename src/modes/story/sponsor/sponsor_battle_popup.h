#pragma once

#include "ui/popup_base.h"

namespace engine {
class Label;
class Picture;
class Sprite;
} // namespace engine

class SponsorBattleCell;
class SponsorBattleOpenUI;

/// The level last started under a sponsor company.
struct SponsorLastPlayData {
    uint32_t companyID = 0;
    uint32_t challengeID = 0;

    ENGINE_RECORD(SponsorLastPlayData, companyID, challengeID)
};

/// The panel of today's challenges, opened on the level last played under today's company.
class SponsorBattleUI : public Component {
public:
    static constexpr char kLastPlayFile[] = "SponsorLastPlay";

    /// After the cut-in: a company's guns are rolled out.
    void PlayRoulette();
    Ref<SponsorBattleCell> Cell() const { return cell; }

private:
    void OnActivate() override;
    Routine _PlayRoulette();

    Ref<SponsorBattleCell> cell;

    ENGINE_COMPONENT(SponsorBattleUI, Component, cell)
};

/// Today's company, the rewards left today and the time left.
class SponsorInfo : public Component {
public:
    void Refresh(uint32_t sponsorIdx = 0);

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    Ref<engine::Label> countLabel;
    Ref<engine::Label> nameLabel;
    Ref<engine::Sprite> iconSprite;
    Ref<engine::Sprite> backgroundSprite;
    Ref<engine::Label> tipLabel;
    Ref<engine::Label> timeLabel;
    int64_t _shownSeconds = -1;

    ENGINE_COMPONENT(SponsorInfo, Component, countLabel, nameLabel, iconSprite, backgroundSprite, tipLabel, timeLabel)
};

/// The sponsor battle screen, the root of zone SponsorBattleReady.
class SponsorBattlePopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnd() override;
    void OnEventCustomBackBtn() override;
    void OnBackButton();
    void OpenSponsorHelpPopup();
    /// Today's record has ended: it is asked for again.
    void OnSponsorUpdate();

private:
    void RefreshUI();
    Routine _CloseLoadingPage();

    Ref<SponsorBattleOpenUI> openUI;
    RoutineHandle _closeLoadingPage;

    ENGINE_COMPONENT(SponsorBattlePopup, PopupBase, openUI)
};

/// What today's sponsor company is, and what it offers.
class SponsorBattleHelpPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<engine::Picture> image;
    Ref<engine::Sprite> icon;
    Ref<engine::Label> nameLabel;
    Ref<engine::Label> descLabel;
    Ref<engine::Label> tipLabel;

    ENGINE_COMPONENT(SponsorBattleHelpPopup, PopupBase, image, icon, nameLabel, descLabel, tipLabel)
};

/// The sponsor's page is closed to a player with too few of the company's guns.
class SponsorBattleLockPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<engine::Sprite> icon;

    ENGINE_COMPONENT(SponsorBattleLockPopup, PopupBase, icon)
};
