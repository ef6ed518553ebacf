#pragma once

#include "ui/popup_base.h"

/// Covers the first second of a start.
class GameStartWaitPopup : public PopupBase {
    void OnOpenEnd() override;

    ENGINE_COMPONENT(GameStartWaitPopup, PopupBase)
};

struct CIPopupData {
    /// Runs when the logo has been shown for long enough.
    Callback<> nextCICallback;
};

/// The publisher's logo.
class PublisherCIPopup : public PopupBase {
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void End();

    Callback<> nextCI;

    ENGINE_COMPONENT(PublisherCIPopup, PopupBase)
};
