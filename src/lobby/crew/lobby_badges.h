#pragma once

#include "core/prelude.h"

/// The lobby's badge on the character button: a new mark for a new character or costume, else a red dot while a
/// character can level up.
class CharacterIndicator : public Component {
public:
    void CheckCharacter();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> newIndicator;
    Ref<SceneObject> redDotIndicator;

    ENGINE_COMPONENT(CharacterIndicator, Component, newIndicator, redDotIndicator)
};

/// The same for the car button: a new car or skin, else a car that can level up.
class CarIndicator : public Component {
public:
    void CheckCar();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    Ref<SceneObject> newIndicator;
    Ref<SceneObject> redDotIndicator;

    ENGINE_COMPONENT(CarIndicator, Component, newIndicator, redDotIndicator)
};
