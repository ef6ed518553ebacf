#pragma once

#include "engine/scene/layer.h"
#include "ui/popup_base.h"

namespace engine {
class Camera;
}

/// A player's panel with a front drawn by the HUD and a back drawn by the cut-scene camera.
class BattlePlayerBackPanel : public Component {
public:
    /// Back where it was made, with both parts under it.
    void ResetParent();

    OptionalRef<SceneObject> frontUI;
    OptionalRef<SceneObject> BackUI;

private:
    void OnCreate() override { _originParent = GetObject().Parent(); }

    OptionalRef<SceneObject> _originParent;

    ENGINE_COMPONENT(BattlePlayerBackPanel, Component, frontUI, BackUI)
};

/// What the boss popup brings forward, and the layers the cut-scene camera keeps.
struct BossModePopupData {
    OptionalRef<SceneObject> panelObj;
    std::string renderLayerName01 = "Enemy";
    std::string renderLayerName02;
    std::string renderLayerName03;
    std::string renderLayerName04;
};

/// During a cut-scene, shows a player's panel in front of the cut-scene camera, which then draws only the chosen
/// layers, so that the boss and its panel stand alone; everything goes back when it closes.
class BossModePopup : public PopupBase {
public:
    /// Refuses anything but its record: nothing is touched and it closes.
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnd() override;

    /// The layer on which the battle HUD draws.
    static constexpr std::string_view kUILayer = "UI";

private:
    BossModePopupData _data;
    OptionalRef<engine::Camera> _camera;
    engine::LayerMask _preCullMask = engine::LayerMask::All();
    OptionalRef<SceneObject> _backParent;
    OptionalRef<BattlePlayerBackPanel> battlePlayerBackPanel;

    ENGINE_COMPONENT(BossModePopup, PopupBase)
};
