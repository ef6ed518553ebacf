#pragma clang diagnostic ignored "-Wunused"
#include "core/startup/loading_page.h"

#include "ui/popup_manager.h"

namespace {

PopupCallback Then(const PopupCallback& first, const Callback<>& second)
{
    return Unowned{[first, second](const Ref<PopupBase>& popup) {
        first(popup);
        second();
    }};
}

} // namespace
