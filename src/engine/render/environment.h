#pragma once

#include "engine/scene/component.h"

namespace engine {

/// The light that comes from everywhere, the sky and the fog.
struct Ambience {
    Color lightAbove{0.5f, 0.53f, 0.62f};
    Color lightBelow{0.3f, 0.27f, 0.28f};
    /// Catches the edges of shapes, which lifts them off a dark background.
    Color rim{0.5f, 0.62f, 0.85f};
    Color zenith{0.03f, 0.04f, 0.09f};
    Color horizon{0.16f, 0.14f, 0.26f};
    bool fog = false;
    Color fogColor{0.16f, 0.14f, 0.26f};
    float fogStart = 10;
    float fogEnd = 80;
};

/// Sets the ambience of the scene while it is active. On a camera's object it holds for that camera alone.
class Environment : public Component, public Ambience {
public:
    /// That of the scene's environment activated last, or else the default. Changes show at once.
    static Ambience& OfScene();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(Environment, Component, lightAbove, lightBelow, rim, zenith, horizon, fog, fogColor, fogStart,
                     fogEnd)
};

ENGINE_ENUM(LightType, Point, Directional);

/// A directional light shines along its object's forward axis; a camera uses the one activated last.
class Light : public Component {
public:
    /// The enabled lights on active objects.
    static const std::vector<Light*>& All();

    LightType type = LightType::Point;
    Color color;
    float intensity = 1;
    /// Where a point light has faded to nothing.
    float range = 10;
    /// How far ahead of the camera a directional light casts shadows; 0 for none.
    float shadowDistance = 0;
    /// It lights the picture of every camera that sees one of these layers.
    LayerMask layers = LayerMask::All();

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(Light, Component, type, color, intensity, range, shadowDistance, layers)
};

} // namespace engine
