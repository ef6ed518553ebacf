#include "ui/popup_base.h"

#include "core/event_messenger.h"
#include "core/radio_station.h"
#include "engine/ui/container.h"
#include "engine/ui/tween.h"

ENGINE_REGISTER(PopupBase, Close, Hide)

namespace {

using Tweens = std::vector<Ref<engine::Tween>>;

void Rewind(const Tweens& tweens)
{
    for (const auto& tween : tweens) {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
}

/// Gives the longest duration. Delays do not count.
float Play(const Tweens& tweens)
{
    float longest = 0;
    for (const auto& tween : tweens) {
        tween->Restart();
        longest = std::max(longest, tween->duration);
    }
    return longest;
}

/// The record goes as a copy, since a listener may replace the popup's own.
void Send(std::string_view message, PopupData record)
{
    EventMessenger<PopupData>::Broadcast(message, record);
}

} // namespace

void PopupBase::Close()
{
    Send(EventID::POPUP_CLOSE, popupBaseData);
}

void PopupBase::Hide()
{
    Send(EventID::POPUPMGR_HIDE, popupBaseData);
}

void PopupBase::StartOpen()
{
    _closesOnceOpen = false;
    // The two sets often drive the same properties, so the one that plays must have the last word.
    Rewind(tweenClose);
    const float duration = Play(tweenOpen);
    CancelCall(&PopupBase::StartOpenTween);
    CancelCall(&PopupBase::StartCloseTween);
    if (tweenOpen.empty())
        _OpenTweenEnd();
    else
        CallAfter(duration, &PopupBase::StartOpenTween);
}

void PopupBase::StartClose()
{
    // Cut short, the opening would still end in an open popup: it closes when it is open.
    if (!Opened) {
        _closesOnceOpen = !IsClosing;
        return;
    }
    IsClosing = true;
    const float duration = Play(tweenClose);
    CancelAllCalls();
    if (tweenClose.empty())
        _CloseTweenEnd();
    else
        CallAfter(duration, &PopupBase::StartCloseTween);
}

void PopupBase::OnRefreshCallBack(const PopupData& data)
{
    popupBaseData.callbackOpenEnd = data.callbackOpenEnd;
    popupBaseData.callbackCloseEnd = data.callbackCloseEnd;
}

void PopupBase::PushBackAction(Callback<> action) const
{
    RadioStation::OnPopupBack->push_back({popupBaseData.id, std::move(action)});
}

void PopupBase::OnCreated()
{
    panel = GetComponent<engine::Panel>();
    if (!panel)
        Debug::LogErrorFormat("Cant find Panel : {0}", GetObject().name);

    for (Tweens* tweens : {&tweenClose, &tweenOpen}) {
        std::erase(*tweens, nullptr);
        for (const auto& tween : *tweens) {
            tween->SetActive(true);
            tween->ignoreTimeScale = true;
        }
        Rewind(*tweens);
    }
}

void PopupBase::_OpenTweenEnd()
{
    Opened = true;
    Send(EventID::POPUP_OPEN, popupBaseData);
    if (std::exchange(_closesOnceOpen, false))
        Close();
}

void PopupBase::_CloseTweenEnd()
{
    IsClosing = false;
    Opened = false;
    Send(EventID::POPUP_END, popupBaseData);
}
