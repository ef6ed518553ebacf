/*
 * Fades a sprite's alpha with one routine at a time: a new cover or a close stops the running one
 * and goes on from the alpha on the screen. Covers queue their callbacks for the end of the fade
 * in. An active popup reaches the base class's Close only after its fade out.
 */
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
    _whenCovered.clear();
    // _Cover starts from the current alpha, so a new opening must clear what the last one left.
    sprite->SetAlpha(0);
    PopupBase::OnOpenEnter(data, open);
    if (data.HasValue())
        _Cover(data.Get<FadeInOutData>());
}

void FadeInOutPopup::OnUpdateData(const Any& data)
{
    if (data.HasValue())
        _Cover(data.Get<FadeInOutData>());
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

void FadeInOutPopup::_Cover(const FadeInOutData& fade)
{
    StopAllRoutines();
    // Left set, this would make the next Close do nothing.
    _fadingOut = false;
    _autoClose = fade.autoClose;
    _whenCovered.push_back(fade.fadeInDoneCallback);
    sprite->SetColor(fade.fadeColor.WithAlpha(sprite->Alpha()));
    StartRoutine(_FadeIn());
}

Routine FadeInOutPopup::_FadeIn()
{
    co_await _Fade(sprite->Alpha(), 1, fadeInTime);
    // The list is emptied before the calls, so a callback may ask for another cover without
    // changing the list being walked.
    for (const Callback<>& covered : std::exchange(_whenCovered, {}))
        covered();
    if (_autoClose)
        Close();
}

Routine FadeInOutPopup::_FadeOut()
{
    co_await _Fade(sprite->Alpha(), 0, fadeOutTime);
    PopupBase::Close();
}

Routine FadeInOutPopup::_Fade(float from, float to, float seconds)
{
    // Even a fade of 0 seconds passes this test once and so sets the alpha.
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
