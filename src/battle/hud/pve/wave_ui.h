#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// The labels of a wave plate: "WAVE", this wave and, when the battle has a known number of waves, "/ max".
struct WaveLabels {
    /// A maximum of "0" or nothing shows this wave alone; a separator once emptied stays empty.
    void Show(const std::string& waveDesc, const std::string& nowWaveIndex, const std::string& maxWaveIndex);

    OptionalRef<engine::Label> topLabel;
    OptionalRef<engine::Label> nowWaveLabel;
    OptionalRef<engine::Label> seperateWaveLabel;
    OptionalRef<engine::Label> maxWaveLabel;
};

/// The plate that announces a new wave, for a few seconds.
class WaveUI : public Component {
public:
    void Show(const std::string& sprite, const std::string& waveDesc, const std::string& nowWaveIndex,
              const std::string& maxWaveIndex, float duration);
    void Hide();
    /// One step towards an anchor, for the plate's own animations.
    void MoveToSwapPosion();
    void MoveToOriginPosion();

    OptionalRef<engine::Sprite> background;
    OptionalRef<engine::Label> topLabel;
    OptionalRef<engine::Label> nowWaveLabel;
    OptionalRef<engine::Label> seperateWaveLabel;
    OptionalRef<engine::Label> maxWaveLabel;
    OptionalRef<SceneObject> originPosition;
    OptionalRef<SceneObject> swapPosion;
    float swapSpeed = 0.5f;

private:
    void OnDeactivate() override { CancelCall(&WaveUI::Hide); }
    void _StepTowards(const Ref<SceneObject>& anchor);

    ENGINE_COMPONENT(WaveUI, Component, background, topLabel, nowWaveLabel, seperateWaveLabel, maxWaveLabel,
                     originPosition, swapPosion, swapSpeed)
};

/// The small plate that keeps showing the current wave. The battle clock changes places with it in the last seconds.
class ProgressWaveUI : public Component {
public:
    void Show(const std::string& waveDesc, const std::string& nowWaveIndex, const std::string& maxWaveIndex);
    void Hide() { SetActive(false); }
    void MoveToSwapPosion(Vec3 to, float time);
    void MoveToOriginPosion(float time);

    OptionalRef<engine::Sprite> background;
    OptionalRef<engine::Label> topLabel;
    OptionalRef<engine::Label> nowWaveLabel;
    OptionalRef<engine::Label> seperateWaveLabel;
    OptionalRef<engine::Label> maxWaveLabel;
    Vec3 originPosition{};

private:
    void OnActivate() override;
    void OnFirstFrame() override { originPosition = GetObject().Position(); }
    Routine _MoveTo(Vec3 to, float time);

    RoutineHandle _moveTo;
    // The last move's target and length, and whether deactivation cut it off, to be made again on activation.
    Vec3 _to{};
    float _time = 0;
    bool _moving = false;

    ENGINE_COMPONENT(ProgressWaveUI, Component, background, topLabel, nowWaveLabel, seperateWaveLabel, maxWaveLabel)
};

/// Moves an object in a straight line from `from` to `to` over `time`, a step a frame, and ends on `to`.
Routine MoveFromOrigin(Ref<SceneObject> object, Vec3 from, Vec3 to, float time);
