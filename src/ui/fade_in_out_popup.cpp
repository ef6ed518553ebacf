#include "ui/fade_in_out_popup.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(BlackScreenPopup);

namespace ZANTO {

ENGINE_REGISTER(FadeInOutPopup);

void FadeInOutPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    StopAllRoutines();
    _fadingOut = false;
    sprite->SetAlpha(0);
    PopupBase::OnOpenEnter(data, open);
    if (data.HasValue())
        StartRoutine(_FadeIn(data.Get<FadeInOutData>()));
}

void FadeInOutPopup::Close()
{
    if (!IsActive()) {
        PopupBase::Close();
    } else if (!std::exchange(_fadingOut, true)) {
        StopAllRoutines();
        StartRoutine(_FadeOut());
    }
}

Routine FadeInOutPopup::_FadeIn(FadeInOutData fade)
{
    sprite->SetColor(fade.fadeColor.WithAlpha(1));
    co_await _Fade(0, 1, fadeInTime);
    fade.fadeInDoneCallback();
    if (fade.autoClose)
        Close();
}

Routine FadeInOutPopup::_FadeOut()
{
    co_await _Fade(sprite->Alpha(), 0, fadeOutTime);
    PopupBase::Close();
}

Routine FadeInOutPopup::_Fade(float from, float to, float seconds)
{
    for (float t = 0; t <= seconds;) {
        t += engine::Time::RealDelta();
        sprite->SetAlpha(engine::Lerp(from, to, engine::Fraction(t, seconds, 1)));
        co_await engine::NextFrame{};
    }
}

} // namespace ZANTO

void BlackScreenPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    Label->SetKey(DataOr<std::string>(data));
    // It may be closed again before it has finished opening.
    Opened = true;
    PopupBase::OnOpenEnter(data, open);
}
