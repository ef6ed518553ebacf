#pragma once

#include "social/family/family_red_dot.h"

namespace ZANTO::Chat {

/// The badge of the chat tab: a dot when the player may ask for guns again or give to the family, else the rows that
/// came since the player last looked.
class ChatTabRedDot : public Family::FamilyRedDot {
protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void _AddListeners();
    void _RemoveListeners();
    void _CheckNewMessage();
    void _CheckRequestDonation();
    void _CheckFamilyDonation(bool animating);

    bool _listening = false;

private:
    /// The visible rows newer than the one last seen.
    static int _CheckNewMessageCount();

    ENGINE_COMPONENT(ChatTabRedDot, FamilyRedDot)
};

/// The same badge away from the family screen, with the family shop's new day too. Empty without a family.
class FamilyChatChecker : public ChatTabRedDot {
    void OnActivate() override;
    void _CheckFamilyShopRefresh();

    ENGINE_COMPONENT(FamilyChatChecker, ChatTabRedDot)
};

} // namespace ZANTO::Chat
