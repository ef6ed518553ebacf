#include "tools/overlays/show_fps.h"

#include "engine/base/memory.h"
#include "engine/device/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/label.h"

ENGINE_REGISTER(ShowFPS)

void ShowFPS::OnFirstFrame()
{
    if (!label)
        label = GetComponent<engine::Label>();
    frames = 0;
    timeleft = updateInterval;
    sum = 0;
    startedTime = engine::Time::RealNow();
}

void ShowFPS::OnFrame()
{
    const float delta = engine::Time::Delta();
    timeleft -= delta;
    // A paused frame takes no time, and says nothing of the rate.
    if (delta > 0)
        accum += engine::Time::Scale() / delta;
    ++frames;
    ++sum;
    if (timeleft <= 0) {
        timeleft = updateInterval;
        _lastRate = accum / frames;
        accum = 0;
        frames = 0;
    }
    if (++counterForUpdateLabel >= kFramesPerText) {
        counterForUpdateLabel = 0;
        _Write();
    }
}

void ShowFPS::_Write()
{
    const float running = engine::Time::RealNow() - startedTime;
    // A text written in the frame that starts a window takes the rate of the window just ended, not a rate of nothing.
    std::string text = Format("{0:F2} FPS", frames > 0 ? accum / frames : _lastRate);
    text += Format(" (Ave {0:F2})", running > 0 ? sum / running : 0.0f);
    text += Format("\n({0}, {1}) {2} DPI", engine::Screen::Width(), engine::Screen::Height(),
                   engine::Screen::DotsPerInch());
    text += Format("\nTotal Memory : {0:N0}Byte", engine::HeapUsage().allocated);
    _text = std::move(text);
    if (label)
        label->SetText(_text);
}
