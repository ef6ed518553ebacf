// A scene's weather, and what brings it in.
#pragma once

#include "core/prelude.h"

/// Names the weather of a scene.
class WeatherMaker : public Component {
public:
    Ref<SceneObject> weatherObject;

    ENGINE_COMPONENT(WeatherMaker, Component, weatherObject)
};

/// Brings in the weather of the loaded scenes, if they have any.
class WeatherController : public Component {
    void OnCreate() override;

    OptionalRef<WeatherMaker> _weatherMaker;
    OptionalRef<SceneObject> _loadedObject;

    ENGINE_COMPONENT(WeatherController, Component)
};
