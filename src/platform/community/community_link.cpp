/*
 * Registers the two listeners for the device's community page in the constructor, so the singleton
 * has to exist before the page opens, and opens the page in the language that CEO holds.
 */
#include "platform/community/community_link.h"

#include "core/ceo.h"
#include "core/radio_station.h"
#include "data/assets/locale_info.h"
#include "engine/device/device.h"

namespace {

void OnOpened()
{
    Debug::Log(" OnSdkStoppedListener onSdkStarted");
    RadioStation::ClickNaverHomeBtn();
}

void OnClosed()
{
    Debug::Log(" OnSdkStoppedListener onSdkStopped");
    RadioStation::CloseNaverHome();
}

} // namespace

zqCommunityLink::zqCommunityLink()
{
    engine::Device::Community().SetListeners(&OnOpened, &OnClosed);
}

void zqCommunityLink::OpenHome()
{
    engine::Device::Community().OpenHome(ZANTO::zqLocaleInfo::GetLanguageString(CEO::Instance()->language));
}
