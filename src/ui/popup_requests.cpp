// The static face of PopupManager: the messages that anyone may send it, and the standard dialogs.

#include "core/ceo.h"
#include "core/event_messenger.h"
#include "core/zq_scene_manager.h"
#include "data/master/defs/defs_shop.h"
#include "engine/ui/localization.h"
#include "ui/info_popup.h"
#include "ui/popup_manager.h"

using DefsEnum::InfoPopupType;
using DefsShop::CASH_SHOP_TYPE;
using engine::Localize;

namespace {

// Serves the messages whose whole argument is one popup id; the rest of the PopupData keeps its
// defaults. UnHideAll and FocusIn pass no id, and their handlers in the manager leave the
// parameter unnamed.
void Send(std::string_view message, std::string_view id = {})
{
    EventMessenger<PopupData>::Broadcast(message, {.id = std::string{id}});
}

// The indicator goes up before the request is sent and comes down in the opened callback, so it
// covers the wait in the open queue. The caller's `opened` runs after that, and it is called even
// if none was given, so an empty PopupCallback has to be callable.
void OpenDialog(InfoPopupData dialog, PopupCallback opened = {}, PopupCallback closed = {})
{
    const Ref<CEO> ceo = CEO::Instance();
    ceo->ShowLoadingIndicator(true);
    // Captures by value, because the popup opens from the queue after this function has returned.
    const auto onOpened = [ceo, opened](const Ref<PopupBase>& shown) {
        ceo->ShowLoadingIndicator(false);
        opened(shown);
    };
    PopupManager::Open<InfoPopup>(std::move(dialog), {ceo, onOpened}, closed);
}

// `confirm` travels inside the dialog's data, while `opened` and `closed` belong to the open
// request. The initializer is positional: custom key, type, text, callback.
void OpenDialog(InfoPopupType type, std::string text, Callback<> confirm, PopupCallback opened = {},
                PopupCallback closed = {}, std::string key = {})
{
    OpenDialog(InfoPopupData{std::move(key), type, std::move(text), std::move(confirm)}, opened, closed);
}

} // namespace

// Only files the request. A Find straight after this call can still return null, so work that
// needs the popup belongs in `opened`.
void PopupManager::Open(std::string_view popupId, Any data, PopupCallback opened, PopupCallback closed,
                        bool autoControlled)
{
    EventMessenger<PopupData>::Broadcast(EventID::POPUPMGR_POP, {.autoControlled = autoControlled,
                                                                 .id = std::string{popupId},
                                                                 .data = std::move(data),
                                                                 .callbackOpenEnd = std::move(opened),
                                                                 .callbackCloseEnd = std::move(closed)});
}

// The record has to be complete enough to open a popup with, since none may be open yet; hence
// autoControlled is set here too.
void PopupManager::UpdateData(std::string_view popupId, Any data, PopupCallback closed)
{
    EventMessenger<PopupData>::Broadcast(EventID::POPUPMGR_UPDATE_DATA, {.autoControlled = true,
                                                                         .id = std::string{popupId},
                                                                         .data = std::move(data),
                                                                         .callbackCloseEnd = std::move(closed)});
}

void PopupManager::Close(std::string_view popupName)
{
    Send(EventID::POPUPMGR_CLOSE, popupName);
}

void PopupManager::CloseAll(std::string_view ignore)
{
    Send(EventID::POPUPMGR_CLOSEALL, ignore);
}

void PopupManager::Hide(std::string_view target)
{
    Send(EventID::POPUPMGR_HIDE, target);
}

void PopupManager::UnHide(std::string_view target)
{
    Send(EventID::POPUPMGR_UNHIDE, target);
}

void PopupManager::UnHideAll()
{
    Send(EventID::POPUPMGR_UNHIDEALL);
}

void PopupManager::FocusOut(std::string_view ignore)
{
    Send(EventID::POPUP_FOCUS_OUT, ignore);
}

void PopupManager::FocusIn()
{
    Send(EventID::POPUP_FOCUS_IN);
}

// Does not use Send, because its handler takes a list of ids and not a PopupData.
void PopupManager::HideAll(std::vector<std::string> ignore)
{
    EventMessenger<std::vector<std::string>>::Broadcast(EventID::POPUPMGR_HIDEALL, ignore);
}

void PopupManager::ClearPopupInstance(float delay)
{
    EventMessenger<float>::Broadcast(EventID::POPUPMGR_CLEAR, delay);
}

bool PopupManager::IsOpendPopup(std::string_view popupID)
{
    const Ref<PopupManager> manager = CEO::Instance()->popupManager;
    if (!manager)
        Debug::LogErrorFormat("PopupManager openedList in null {0}", popupID);
    return manager && manager->IsOpenedPopup(popupID);
}

// The handler's return value comes back through the lambda, which writes to a local. That works
// because the broadcast finishes before this returns; if nobody answers, the result stays null.
Ref<PopupBase> PopupManager::GetPopupBase(std::string_view id)
{
    Ref<PopupBase> found;
    EventMessenger<std::string>::Broadcast<Ref<PopupBase>>(
        EventID::POPUPMGR_GET_POPUP_BASE, std::string{id},
        Unowned{[&](const Ref<PopupBase>& popup) { found = popup; }});
    return found;
}

// Needs a living manager, which IsInfoPopupShownOrQueued checks before calling. If several dialogs
// share the key, the first in the order of _OpenPopups wins.
Ref<PopupBase> PopupManager::TryFindInfoPopup(std::string_view key)
{
    for (const Ref<PopupBase>& popup : CEO::Instance()->popupManager->_OpenPopups(IdOf<InfoPopup>())) {
        if (popup.As<InfoPopup>()->Key() == key)
            return popup;
    }
    return nullptr;
}

bool PopupManager::IsInfoPopupShownOrQueued(std::string_view key)
{
    const Ref<PopupManager> manager = CEO::Instance()->popupManager;
    if (!manager)
        return false;
    if (TryFindInfoPopup(key))
        return true;
    // A dialog still in the queue has no popup to ask, so its key is read from the request's data.
    // Requests for other popups, or with other data, give null and never match.
    const auto hasKey = [&](const PopupData& request) {
        const auto* data = request.id == IdOf<InfoPopup>() ? request.data.TryGet<InfoPopupData>() : nullptr;
        return data && data->customKey == key;
    };
    return std::ranges::any_of(manager->openQueue, hasKey);
}

// A popup's id is its class name, so looking up the component type is enough; no instance has to
// exist.
bool PopupManager::IsKnownPopup(std::string_view popupId)
{
    return engine::ComponentType::Find(popupId) != nullptr;
}

// Here `key` names the localized text. The dialog gets no custom key, so TryFindInfoPopup cannot
// find it by this one.
void PopupManager::InfoOK(std::string_view key, Callback<> callback)
{
    InfoOK_Text(Localize(key), std::move(callback));
}

void PopupManager::InfoOK_Text(std::string text, Callback<> callback, std::string key)
{
    OpenDialog(InfoPopupType::OK, std::move(text), std::move(callback), {}, {}, std::move(key));
}

void PopupManager::InfoOK_Owed(std::string text, Callback<> callback, std::string key)
{
    InfoPopupData dialog{std::move(key), InfoPopupType::OK, std::move(text), std::move(callback)};
    // The mark that lets the dialog survive a CloseAll message.
    dialog.owesAnAnswer = true;
    OpenDialog(std::move(dialog));
}

void PopupManager::InfoYesOrNo(std::string_view key, Callback<> callback)
{
    OpenDialog(InfoPopupType::YES_NO, Localize(key), std::move(callback));
}

void PopupManager::InfoCashShop_Cash(PopupCallback callBackOpen, PopupCallback callBackClose)
{
    OpenDialog(InfoPopupType::YES_NO, Localize("Info_Msg_NotEnoughCash"), &CashShop_Gem, callBackOpen, callBackClose);
}

void PopupManager::InfoCashShop_Gold()
{
    InfoYesOrNo("Info_Msg_NotEnoughGold", &CashShop_Gold);
}

void PopupManager::InfoCashShop_Rose()
{
    InfoYesOrNo("Info_Msg_NotEnoughRose");
}

// A shop popup that is already open switches to the gem page in place; otherwise the game changes
// zone.
void PopupManager::CashShop_Gem()
{
    if (IsOpendPopup("CashShopPopup"))
        UpdateData("CashShopPopup", CASH_SHOP_TYPE::master_shop_gem);
    else
        zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Shop, CASH_SHOP_TYPE::master_shop_gem);
}

void PopupManager::CashShop_Gold()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Shop, CASH_SHOP_TYPE::master_shop_gold);
}

// Goes through UpdateData so that notices don't pile up: if "B" arrives while "A" is showing, the
// open popup is given "B".
void PopupManager::MessageNotification(std::string message)
{
    UpdateData("MessageNotificationPopup", std::move(message));
}
