#pragma once

#include "core/prelude.h"

namespace engine {
class Button;
class Label;
class Spinner;
class Sprite;
} // namespace engine

/// Gives the reload button its look: dimmed with its spinner winding down, normal with it turning, or in the
/// fast-reload colours with the fast-reload label.
class ReloadBtn : public Component {
public:
    void SetEnable(bool curReloadable, bool curFastReloadable);

    Ref<engine::Label> fastReloadText;
    Color originalColor{1, 1, 1, 1};
    Color disableColor{0.5f, 0.5f, 0.5f, 1};
    Color fastReloadColor{1, 0.8f, 0.2f, 1};

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    OptionalRef<engine::Button> reloadButton;
    OptionalRef<engine::Spinner> spin;
    std::vector<Ref<engine::Sprite>> sprites;
    Vec3 originalSpinSpeed{};
    Vec3 spinSpeedVelocity{};
    bool fastReloadable = false;

    ENGINE_COMPONENT(ReloadBtn, Component, fastReloadText, originalColor, disableColor, fastReloadColor)
};
