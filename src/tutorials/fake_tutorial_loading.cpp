/*
 * Fills a progress bar along a curve over real time while the object is active.
 */
#include "tutorials/fake_tutorial_loading.h"

#include "ui/popup_base.h"
#include "ui/widgets.h"

ENGINE_REGISTER(FakeTutorialLoading)

void FakeTutorialLoading::OnActivate()
{
    // Must come before the routine: _Fill loops on the bar's own value, and a bar still full from
    // the last showing would end it at once.
    _Show(0);
    _filling = StartRoutine(_Fill());
}

void FakeTutorialLoading::OnDeactivate()
{
    popup = nullptr;
    if (labelProgress)
        labelProgress->SetText(FormatValue(0.0f, "P0"));
    _filling.Stop();
}

Routine FakeTutorialLoading::_Fill()
{
    const float start = engine::Time::RealNow();
    while (ProgressBar->Value() < 1) {
        // With a duration of 2, half a second gives 0.25; a duration of 0 or less gives 1 straight
        // away.
        const float share = duration > 0 ? (engine::Time::RealNow() - start) / duration : 1;
        _Show(progressCurve.Evaluate(share));
        co_await engine::NextFrame();
    }
    _Show(1);
}

void FakeTutorialLoading::_Show(float value) const
{
    ProgressBar->SetValue(value);
    if (labelProgress)
        labelProgress->SetText(FormatValue(value, "P0"));
}
