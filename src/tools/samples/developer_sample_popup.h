#pragma once

#include "ui/popup_base.h"

#include <deque>

namespace engine {
class Label;
class StateGraph;
struct LogMessage;
} // namespace engine
class CameraRenderUITexture;
class PopupTestController;
class TestFireController;
class TestGameController;
class TestGunLoader;
class TestPurchaser;

/// The developers' test bench of the game's services, opened from the options with `debugMode` on. Each sample
/// component stands on it and is started by its own button: the popup manager and grids, the story cut-scene popup,
/// the fade, invokes, tickers, tweens and chance, following and projectiles, tracers, a state-graph action that throws
/// crates, a picture of the player's language and the device store. A small 3-D stage shows what moves, and the log
/// panel what the samples write.
class DeveloperSamplePopup : public PopupBase {
public:
    /// How many lines the log panel keeps.
    static constexpr size_t kLogLines = 9;
    /// The stage's event that throws the crates.
    static constexpr char kBlastEvent[] = "Blast";

    void ToggleGameServices();
    void ChanceTrial();
    void QueueTestPopups();
    void StartProjectile();
    void OpenGridPopup();
    void ShowStoryPopup();
    void QueueOnePopup();
    void StreamPopups();
    void Fade();
    void ToggleTracers();
    void Blast();
    void MakeGunRecord();
    void InitializeStore();
    void BuyTestProduct();
    void RestorePurchases();

    /// The 3-D stage: a world of its own far below, seen in the popup through its camera.
    Ref<SceneObject> stageTemplate;
    Ref<CameraRenderUITexture> stageView;
    Ref<PopupTestController> popupController;
    Ref<SceneObject> fadeSample;
    Ref<TestGunLoader> gunLoader;
    Ref<TestPurchaser> purchaser;
    Ref<engine::Label> logLabel;
    /// The tween's latest value, which the game-services sample writes every frame.
    Ref<engine::Label> tweenLabel;
    Ref<engine::Label> gameServicesState;
    Ref<engine::Label> tracerState;

    // On the stage, found there when it is made.

protected:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    void OnCreated() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void _OnLog(const engine::LogMessage& message);
    void _ShowStates();

    Ref<SceneObject> _stage;
    std::deque<std::string> _lines;
    bool _heardInfo = false;
    Ref<TestGameController> gameController;
    Ref<TestFireController> fireController;
    Ref<engine::StateGraph> blastGraph;

    ENGINE_COMPONENT(DeveloperSamplePopup, PopupBase, stageTemplate, stageView, popupController, fadeSample, gunLoader,
                     purchaser, logLabel, tweenLabel, gameServicesState, tracerState)
};
