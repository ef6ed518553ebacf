/*
 * Raises the bus events that need more than a plain Raise, and runs the back key's stack.
 */
#include "core/radio_station.h"

#include "ui/popup_manager.h"

void RadioStation::DoCurrencyAnimation()
{
    // Must come first: _RaiseGated drops the five events below while the stop is set.
    SetStopCurrencyUpdate(false);
    ExpUpdated(true);
    CashUpdated(true);
    GoldUpdated(true);
    DirtyMoneyUpdated(true);
    FamilyPointUpdated(true);
    CurrencyUpdated();
}

void RadioStation::PopupBack()
{
    while (!OnPopupBack->empty()) {
        // The entry leaves the stack before its callback runs, so the callback may push a new one
        // or call PopupBack again.
        const BackButtonData entry = std::move(OnPopupBack->back());
        OnPopupBack->pop_back();
        const bool ownerIsGone = entry.backFunc.Handle().Get() && !entry.backFunc;
        if (PopupManager::IsOpendPopup(entry.popupID) && !ownerIsGone) {
            entry.backFunc();
            return;
        }
    }
}

void RadioStation::MatchReply()
{
    OnMatchReply.Raise();
    BattleStepChange(BattleStep::MatchServer_Connected_Enter);
}

void RadioStation::_RaiseGated(GlobalEvent<bool>& event, bool useAnimation)
{
    if (!*StopCurrencyUpdate)
        event.Raise(useAnimation);
}

void RadioStation::_RaiseOnce(GlobalEvent<>& event)
{
    event.Raise();
    event.Clear();
}
