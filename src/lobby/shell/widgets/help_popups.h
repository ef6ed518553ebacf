// The help desk's page, the help buttons and the help popups that they open.
#pragma once

#include "ui/popup_base.h"

class KexServicePlatform;
class UIWebviewWidget;

/// The help desk's page.
class FAQPopup : public PopupBase {
public:
    Ref<UIWebviewWidget> webview;

private:
    void OnOpenEnd() override;
    void OnCloseEnter() override {}
    void OnCloseEnd() override {}
    void OnBack() override;
    void _OnAddress(const KexServicePlatform& result);

    ENGINE_COMPONENT(FAQPopup, PopupBase, webview)
};

/// Opens the help popup of the class that `helpPopup` names.
class HelpButton : public Component {
public:
    void OnClick();

    std::string helpPopup;

    ENGINE_COMPONENT(HelpButton, Component, helpPopup)
};

// The help popups: what they say is in their templates.
class HelpPopup_AddOn : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_AddOn, PopupBase)
};
class HelpPopup_Bingo : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_Bingo, PopupBase)
};
class HelpPopup_ComFrShip : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_ComFrShip, PopupBase)
};
class HelpPopup_FamilyLevel : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_FamilyLevel, PopupBase)
};
class HelpPopup_FamilyPoint : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_FamilyPoint, PopupBase)
};
class HelpPopup_JobLevel : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_JobLevel, PopupBase)
};
class HelpPopup_MemberCollection : public PopupBase {
    ENGINE_COMPONENT(HelpPopup_MemberCollection, PopupBase)
};
