#pragma once

#include "ui/popup_base.h"

class KexServicePlatform;
class UIWebviewWidget;

/// The terms of service and the privacy policy, to be accepted once on each installation.
class TermsPopup : public PopupBase {
public:
    /// Ends when they have been accepted, which may have been long ago.
    static Routine StartTerm();

    void OnClickAccept();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override { _ShowTerms(); }

    void _ShowTerms();
    Routine _LoadPages();
    void _LoadPage(const Ref<UIWebviewWidget>& view, const KexServicePlatform& page);
    void OnLoadedURL();
    void _OfferRetry();

    Ref<SceneObject> terms;
    /// Appears once both pages are there to be read.
    Ref<SceneObject> btn;
    Ref<UIWebviewWidget> infoTerms;
    Ref<UIWebviewWidget> privacyTerms;
    /// Pages that are loading, and addresses still to come.
    int _renderWebviewCount = 0;
    bool _anyPageShown = false;

    ENGINE_COMPONENT(TermsPopup, PopupBase, terms, btn, infoTerms, privacyTerms)
};
