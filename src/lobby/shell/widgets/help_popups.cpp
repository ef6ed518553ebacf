/*
 * Loads the help desk's page into a web view once its popup is open, and opens help popups by name
 * from buttons.
 */
#include "lobby/shell/widgets/help_popups.h"

#include "platform/kex_request_manager.h"
#include "platform/publisher/kex_service_platform.h"
#include "ui/controls/webview_widget.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(FAQPopup)
ENGINE_REGISTER(HelpButton, OnClick)
ENGINE_REGISTER(HelpPopup_AddOn)
ENGINE_REGISTER(HelpPopup_Bingo)
ENGINE_REGISTER(HelpPopup_ComFrShip)
ENGINE_REGISTER(HelpPopup_FamilyLevel)
ENGINE_REGISTER(HelpPopup_FamilyPoint)
ENGINE_REGISTER(HelpPopup_JobLevel)
ENGINE_REGISTER(HelpPopup_MemberCollection)

void FAQPopup::OnOpenEnd()
{
    KexRequestManager::Instance()->RequestFAQPopupUrl({this, &FAQPopup::_OnAddress});
}

void FAQPopup::OnBack()
{
    // Back goes to the web view instead of closing the popup.
    webview->OnBack();
}

void FAQPopup::_OnAddress(const KexServicePlatform& result)
{
    // Without an address there is no page to show, so the popup closes.
    if (result.IsError())
        return Close();
    webview->LoadUrl(result.GetURL());
}

void HelpButton::OnClick()
{
    PopupManager::Open(helpPopup);
}
