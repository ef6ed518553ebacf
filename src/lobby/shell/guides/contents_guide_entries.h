#pragma once

#include "lobby/shell/guides/contents_unlock_manager.h"

class GuideTypeCreator;
namespace engine {
class Button;
}
namespace MasterData {
struct MasterGunInfo;
}

/// A button that appears when its content opens, with the unlock effect flying onto it.
class OpenTypeContents : public ContentsGuideDataBase {
public:
    using ContentsGuideDataBase::ContentsGuideDataBase;
    void PlayUnlockAction(Callback<> callback) override;
    void UpdateTarget() override;
};

/// An overlay over a content that is still closed; tapping it says what opens it.
class LockTypeContents : public ContentsGuideDataBase {
public:
    LockTypeContents(Shared<MasterData::MasterContentsGuide> data, OptionalRef<SceneObject> object);
    void PlayUnlockAction(Callback<> callback) override;
    void UpdateTarget() override;

private:
    OptionalRef<engine::Button> _button;
};

/// A line in the guide panel that tells the player what to do next, until it is done.
class GuideTypeContents : public ContentsGuideDataBase {
public:
    GuideTypeContents(Shared<MasterData::MasterContentsGuide> data, OptionalRef<SceneObject> object);
    bool ShowOnce() const override { return false; }
    void PlayUnlockAction(Callback<> callback) override;
    void UpdateTarget() override;

    /// Stored per guide: false shrinks the panel to nothing.
    bool isMaximumSize() const;
    void SetMaximumSize(bool value) const;

private:
    OptionalRef<GuideTypeCreator> _guideUI;
};

/// A notice that plays once ever, when a league or a job spot opens.
class NotiTypeContents : public ContentsGuideDataBase {
public:
    using ContentsGuideDataBase::ContentsGuideDataBase;
    void PlayUnlockAction(Callback<> callback) override;
    void UpdateTarget() override {}
};

/// An object that is switched on once its content is open.
class EnableTypeContents : public ContentsGuideDataBase {
public:
    using ContentsGuideDataBase::ContentsGuideDataBase;
    void PlayUnlockAction(Callback<> callback) override;
    void UpdateTarget() override;
};

/// Offers the store review on the first time it is due, and counts every time after.
class ReviewTypeContents : public ContentsGuideDataBase {
public:
    using ContentsGuideDataBase::ContentsGuideDataBase;
    void PrePlayAction() override;
    void PlayUnlockAction(Callback<> callback) override;
    void UpdateTarget() override {}

    bool isAvailable = false;
};

/// Shows the row's lock text when the lock overlay is tapped. Added once per button.
class ContentsLockNotice : public Component {
public:
    void OnClickAction();

    Shared<MasterData::MasterContentsGuide> row;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(ContentsLockNotice, Component)
};

/// The guns that a league opens: those of level 1 with that league to unlock them, in table order.
std::vector<Shared<MasterData::MasterGunInfo>> GunsOfLeague(uint32_t leagueID);
/// Marks as new the shop's characters, costumes, cars, car skins and the hideouts that the league opens.
void _SaveUnlockRewardsData(uint32_t leagueID);
