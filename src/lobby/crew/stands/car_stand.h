#pragma once

#include "core/prelude.h"

/// The place where a car's model is shown, on the layer "CarStand". It holds one model at a time.
class CarStand : public Component {
public:
    static constexpr char kLayer[] = "CarStand";

    /// Asking again for the same skin does nothing, even if it could not be built.
    void SetCar(uint32_t carSkinID);
    /// Shows the player's selected car, once.
    void SetMyCar();
    /// Turns the car into a dark silhouette, or back.
    void ChangeCarMaterial(bool notResearched);

    uint32_t masterSkinID = 0;
    Ref<SceneObject> car;
    /// The player's car was put on the stand.
    bool loaded = false;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void _Build();

    ENGINE_COMPONENT(CarStand, Component)
};
