/*
 * Opens the loading page or adds the caller's callbacks to the one already up, by wrapping the
 * popup's own callbacks with Then.
 */
#include "core/startup/loading_page.h"

#include "ui/loading_page_popup.h"
#include "ui/popup_manager.h"

namespace {

PopupCallback Then(const PopupCallback& first, const Callback<>& second)
{
    // Both callbacks are captured by copy, so a record's callback can be replaced by a wrapper
    // around its old value.
    return Unowned{[first, second](const Ref<PopupBase>& popup) {
        first(popup);
        second();
    }};
}

} // namespace

void ShowLoadingPage(const std::string& sceneName, const Callback<>& opened, const Callback<>& closed)
{
    const Ref<PopupBase> page = PopupManager::Find<LoadingPagePopup>();
    if (!page || page->IsClosing) {
        PopupManager::Close("StoryPreLoadingPopup");
        PopupManager::Open<LoadingPagePopup>(LoadingPagePopupData{sceneName}, Then({}, opened), Then({}, closed),
                                             false);
        return;
    }

    PopupData& record = page->popupBaseData;
    // A second caller's `closed` runs after the first's.
    record.callbackCloseEnd = Then(record.callbackCloseEnd, closed);
    if (page->Opened)
        opened();
    else
        record.callbackOpenEnd = Then(record.callbackOpenEnd, opened);
}
