/*
 * Opens the info popups for the account flows: Tell gives one OK button and a follow-up, Ask gives
 * a yes and a cancel button with a callback for each.
 */
#include "platform/dialogs.h"

#include "ui/info_popup.h"
#include "ui/popup_manager.h"

using engine::Localize;

void Dialogs::Tell(std::string text, Callback<> next)
{
    PopupManager::Open<InfoPopup>(InfoPopupData{DefsEnum::InfoPopupType::OK, std::move(text)}, {},
                                  Unowned{[next] { next(); }});
}

void Dialogs::Ask(std::string text, std::string_view yesKey, Callback<> yes, Callback<> no)
{
    // `yesKey` is localized here, so callers pass a key such as LABEL_CANCELSLEEP, while `text`
    // has to arrive already localized.
    PopupManager::Open<InfoPopup_YesNo>(InfoPopup_YesNo_Data{.labelTitle = Localize("Label_Info"),
                                                             .infoTextLabel = std::move(text),
                                                             .yesBtnText = Localize(yesKey),
                                                             .noBtnText = Localize("LABEL_CANCEL"),
                                                             .yesCallBack = std::move(yes),
                                                             .noCallBack = std::move(no)});
}
