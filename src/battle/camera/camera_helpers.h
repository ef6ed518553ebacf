#pragma once

#include "core/prelude.h"

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine

/// Hides a renderer while the camera is inside it, so that the player's own car or body does not block the view.
class TurnOffIfItIsTooCloseToCamera : public Component {
public:
    ENGINE_NESTED_ENUM(APPLY_CAMERA_TYPE, INGAME_ALLTYPE_CAMERA = 0, INGMAE_CINEMATIC_CAMERA = 1,
                       INGAME_MAIN_CAMERA = 2, MAINTYPE_CAMERA = 3);
    ENGINE_NESTED_ENUM(APPLY_UNIT_TYPE, CONTROLLED_UNIT = 0, ALL_UNIT = 1);

    /// Whether its unit is the one that this client steers; only those hide by default.
    void SetControlletUnit(bool controlled) { _contolledUnit = controlled; }

    APPLY_CAMERA_TYPE applyCameraType = APPLY_CAMERA_TYPE::MAINTYPE_CAMERA;
    APPLY_UNIT_TYPE applyUnitType = APPLY_UNIT_TYPE::CONTROLLED_UNIT;
    /// Compared with the squared distance.
    float minDist = 0.2f;

private:
    void OnCreate() override;
    void OnFrame() override;
    void _ChooseCamera();

    bool _contolledUnit = true;
    OptionalRef<engine::Camera> cam;
    OptionalRef<engine::MeshRenderer> ren;

    ENGINE_COMPONENT(TurnOffIfItIsTooCloseToCamera, Component, applyCameraType, applyUnitType, minDist)
};

/// Sets how far its camera draws the objects of the layer "GlobalProjectorLayer".
class UpdateLayerCullDistance : public Component {
public:
    /// The layer's number in content.
    static constexpr int kLayer = 14;

    int layerDis14 = 70;

private:
    void OnFirstFrame() override;

    OptionalRef<engine::Camera> cam;

    ENGINE_COMPONENT(UpdateLayerCullDistance, Component, layerDis14)
};

/// Keeps its object facing the way the main camera looks, without roll.
class CameraForword : public Component {
    void OnFirstFrame() override;
    void OnFrame() override;

    OptionalRef<engine::Camera> camera;

    ENGINE_COMPONENT(CameraForword, Component)
};
