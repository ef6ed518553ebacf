#pragma once

#include "net/web/was_request.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class DrawerChecker;
class MailGridCell;
class RewardCardTemplate;
namespace MasterData {
struct WASObject_Mail;
struct BaseReward;
} // namespace MasterData

/// What the gun selection may take for a wildcard that came by mail.
struct MailWildCardData {
    MailWildCardData(uint32_t count, uint32_t gunRarity) : limitCount(count), rarity(gunRarity) {}

    uint32_t limitCount = 0;
    uint32_t rarity = 0;
};

/// The mailbox: the player's mails, each with one reward, received one at a time.
class MailPopup : public PopupBase {
    ENGINE_COMPONENT(MailPopup, PopupBase)
};

/// The list of mails. It asks the server for them whenever it is shown.
class MailGrid : public GridBase {
public:
    void OnReceiveMail(const Ref<MailGridCell>& cell);

private:
    void UpdateMailBox();
    void OnActivated() override;
    void OnDeactivate() override;
    void _UpdateMail();
    void _OnLoaded();
    void _Send(const std::vector<GunSelectInfo>& feedGuns);
    void _SendWithGuns(const std::vector<GunSelectInfo>& feedGuns) { _Send(feedGuns); }
    void _OnRewards(const std::vector<MasterData::BaseReward>& rewards);
    void _OnReceived();
    void _OnNothingPresented();

    Ref<SceneObject> objectEmpty;
    OptionalRef<MailGridCell> _receiveCell;
    bool _presented = false;

    ENGINE_COMPONENT(MailGrid, GridBase, objectEmpty)
};

class MailGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void OnReceiveMail();

    Shared<MasterData::WASObject_Mail> CurrentMail;

private:
    Ref<Sprite> spriteCatrgoryIcon;
    Ref<Label> labelSubject;
    Ref<Label> labelComment;
    Ref<Label> labelEndTime;
    Ref<RewardCardTemplate> rewardCardTemplate;
    OptionalRef<MailGrid> _mailGrid;

    ENGINE_COMPONENT(MailGridCell, GridCellBase, spriteCatrgoryIcon, labelSubject, labelComment, labelEndTime,
                     rewardCardTemplate)
};

/// The lobby's mark that mail is waiting.
class MailChecker : public Component {
public:
    void SetEnableChecker(bool value);

private:
    void UpdateMailCount();
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> labelMailCount;
    OptionalRef<DrawerChecker> drawerChecker;

    ENGINE_COMPONENT(MailChecker, Component, labelMailCount, drawerChecker)
};
