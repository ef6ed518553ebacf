/*
 * Shows or hides the spinner's message line, and keeps the money bar locked from a LoadingLock's
 * activation until its deactivation.
 */
#include "ui/loading_indicator.h"

#include "core/radio_station.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(LoadingIndicator);
ENGINE_REGISTER(LoadingLock);

void LoadingIndicator::UpdateMsg(std::string_view msg)
{
    labelMsg->SetActive(!msg.empty());
    labelMsg->SetKey(std::string{msg});
}

void LoadingLock::OnActivate()
{
    RadioStation::LockMoneyBar();
}

void LoadingLock::OnDeactivate()
{
    RadioStation::UnLockMoneyBar();
}
