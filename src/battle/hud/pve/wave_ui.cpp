#include "battle/hud/pve/wave_ui.h"

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

ENGINE_REGISTER(WaveUI)
ENGINE_REGISTER(ProgressWaveUI)

void WaveLabels::Show(const std::string& waveDesc, const std::string& nowWaveIndex, const std::string& maxWaveIndex)
{
    if (topLabel)
        topLabel->SetText(waveDesc);
    if (nowWaveLabel)
        nowWaveLabel->SetText(nowWaveIndex);
    if (maxWaveIndex.empty() || maxWaveIndex == "0") {
        if (maxWaveLabel)
            maxWaveLabel->SetText({});
        if (seperateWaveLabel)
            seperateWaveLabel->SetText({});
    } else if (maxWaveLabel) {
        maxWaveLabel->SetText(maxWaveIndex);
    }
}

void WaveUI::Show(const std::string& sprite, const std::string& waveDesc, const std::string& nowWaveIndex,
                  const std::string& maxWaveIndex, float duration)
{
    SetActive(true);
    if (background)
        background->SetImage(sprite);
    WaveLabels{topLabel, nowWaveLabel, seperateWaveLabel, maxWaveLabel}.Show(waveDesc, nowWaveIndex, maxWaveIndex);
    CancelCall(&WaveUI::Hide);
    CallAfter(duration, &WaveUI::Hide);
}

void WaveUI::Hide()
{
    CancelCall(&WaveUI::Hide);
    SetActive(false);
}

void WaveUI::MoveToSwapPosion()
{
    if (swapPosion)
        _StepTowards(swapPosion);
}

void WaveUI::MoveToOriginPosion()
{
    if (originPosition)
        _StepTowards(originPosition);
}

void WaveUI::_StepTowards(const Ref<SceneObject>& anchor)
{
    SceneObject& plate = GetObject();
    plate.SetPosition(glm::mix(plate.Position(), anchor->Position(), swapSpeed));
}

void ProgressWaveUI::Show(const std::string& waveDesc, const std::string& nowWaveIndex, const std::string& maxWaveIndex)
{
    SetActive(true);
    WaveLabels{topLabel, nowWaveLabel, seperateWaveLabel, maxWaveLabel}.Show(waveDesc, nowWaveIndex, maxWaveIndex);
}

void ProgressWaveUI::OnActivate()
{
    // A move that deactivation cut off is made again, as the clock's is, rather than left halfway.
    if (_moving && !_moveTo)
        _moveTo = StartRoutine(_MoveTo(_to, _time));
}

void ProgressWaveUI::MoveToSwapPosion(Vec3 to, float time)
{
    _moveTo.Stop();
    _to = to;
    _time = time;
    _moving = true;
    if (IsActive())
        _moveTo = StartRoutine(_MoveTo(to, time));
}

void ProgressWaveUI::MoveToOriginPosion(float time)
{
    MoveToSwapPosion(originPosition, time);
}

Routine ProgressWaveUI::_MoveTo(Vec3 to, float time)
{
    co_await MoveFromOrigin(Ref<SceneObject>{GetObject()}, originPosition, to, time);
    _moving = false;
}

Routine MoveFromOrigin(Ref<SceneObject> object, Vec3 from, Vec3 to, float time)
{
    if (time <= 0) {
        object->SetPosition(to);
        co_return;
    }
    // Every step starts from the origin, not from where the object is.
    for (float elapsed = 0; elapsed < time; elapsed += Time::Delta()) {
        object->SetPosition(glm::mix(from, to, elapsed / time));
        co_await engine::NextFrame{};
    }
    // The last step falls short by up to a frame's share of the way, which at a low frame rate leaves the clock and
    // the wave plate stranded in the middle of the screen: the move ends on its target.
    object->SetPosition(to);
}
