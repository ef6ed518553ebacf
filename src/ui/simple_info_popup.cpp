/*
 * Shows a short notice that closes itself. Opening the popup and updating an open one both lead to
 * _UpdateInfo, which sets the text and grade and restarts the animation. That routine scales the
 * frame in, holds it, lets it drift and fade, then closes the popup.
 */
#include "ui/simple_info_popup.h"

#include "engine/ui/tweens.h"
#include "ui/controls/grades.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(SimpleInfoPopup);
ENGINE_REGISTER(SimpleInfo, ShowInfo);

void SimpleInfoPopup::ShowSimpleInfo(std::string infoString, SimpleInfoType infoType)
{
    PopupManager::Open<SimpleInfoPopup>(SimpleInfoPopupData{infoType, std::move(infoString)});
}

void SimpleInfoPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _UpdateInfo(data.Get<SimpleInfoPopupData>());
    PopupBase::OnOpenEnter(data, open);
}

void SimpleInfoPopup::_UpdateInfo(const SimpleInfoPopupData& info)
{
    labelInfo->SetText(info.InfoString);
    spriteGrade->SetGrade(info.InfoType);
    // Otherwise the earlier routine would move the same frame and close the popup under the new
    // text.
    _animation.Stop();
    _animation = StartRoutine(_UpdateAnimation());
}

Routine SimpleInfoPopup::_UpdateAnimation()
{
    const Ref<Widget> frame = spriteGrade->GetComponent<Widget>();
    SceneObject& toast = frame->GetObject();
    // A replaced toast may have stopped halfway through its fade, so alpha, position and scale all
    // start over.
    frame->SetAlpha(1);
    toast.SetLocalPosition({});
    toast.SetLocalScale({});
    engine::Tweens::Cancel(toast);
    engine::Tweens::Scale(toast, Vec3{1}, fadeInTime, {.ease = engine::Ease::easeOutBack, .unscaled = true});
    // With the default times, the fade begins after 0.2 + 1.5 = 1.7 seconds.
    co_await engine::Seconds(fadeInTime + timeDuration);

    for (float t = 0; t <= fadeOutTime; t += engine::Time::Delta()) {
        const float ratio = engine::Fraction(t, fadeOutTime, 1);
        toast.SetLocalPosition({0, engine::Eased(engine::Ease::easeInOutSine, 0, fadeOutOffsetY, ratio), 0});
        frame->SetAlpha(1 - ratio);
        co_await engine::NextFrame{};
    }
    Close();
}
