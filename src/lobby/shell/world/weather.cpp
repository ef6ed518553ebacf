/*
 * Looks once, at creation, for a WeatherMaker and instantiates the object it names; without one,
 * nothing is made.
 */
#include "lobby/shell/world/weather.h"

#include "engine/scene/world.h"

ENGINE_REGISTER(WeatherMaker)
ENGINE_REGISTER(WeatherController)

void WeatherController::OnCreate()
{
    _weatherMaker = engine::World::FindComponent<WeatherMaker>();
    if (_weatherMaker)
        _loadedObject = engine::Instantiate(_weatherMaker->weatherObject, Ref<SceneObject>{&GetObject()});
}
