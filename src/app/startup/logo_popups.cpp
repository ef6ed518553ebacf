/*
 * Times the two popups of a start, each of which acts a fixed span after it has opened. The first
 * just closes; the logo starts the next step and then leaves behind a fade.
 */
#include "app/startup/logo_popups.h"

#include "ui/fade_in_out_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(GameStartWaitPopup)
ENGINE_REGISTER(PublisherCIPopup)

namespace {

constexpr float kWaitSeconds = 1;
constexpr float kLogoSeconds = 3.5f;

} // namespace

void GameStartWaitPopup::OnOpenEnd()
{
    CallAfter(kWaitSeconds, &GameStartWaitPopup::Close);
}

void PublisherCIPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    nextCI = data.Get<CIPopupData>().nextCICallback;
    PopupBase::OnOpenEnter(data, open);
    Debug::Log("[Platform]", " PublisherCIPopup OnOpenEnter");
}

void PublisherCIPopup::OnOpenEnd()
{
    CallAfter(kLogoSeconds, &PublisherCIPopup::End);
}

void PublisherCIPopup::End()
{
    nextCI();
    // The logo stays up until the fade-in is done, and only then closes.
    PopupManager::Open<ZANTO::FadeInOutPopup>(
        ZANTO::FadeInOutData{.autoClose = true, .fadeInDoneCallback = {this, &PublisherCIPopup::Close}});
}
