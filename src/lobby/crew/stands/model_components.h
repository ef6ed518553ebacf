#pragma once

#include "core/prelude.h"

namespace engine {
class Animator;
class MeshRenderer;
} // namespace engine

/// Cuts the named clips of a character out of the one long take that its animator plays first, and starts the
/// driver's shooting over the shoulder.
class AnimationSetter : public Component {
public:
    /// The take is counted in frames at this rate.
    static constexpr float kFramesPerSecond = 30;

    struct Cut {
        std::string_view name;
        int first;
        int last;
    };
    static std::span<const Cut> Cuts();

private:
    void OnCreate() override;

    Ref<engine::Animator> animation;

    ENGINE_COMPONENT(AnimationSetter, Component, animation)
};

/// Tries the outfits on a model: every five seconds its body and hair take the shape and paint of one of the
/// candidates below it, or of the fixed sources when these are set.
class TempMeshChanger : public Component {
public:
    static constexpr float kInterval = 5;

    Ref<engine::MeshRenderer> body;
    Ref<engine::MeshRenderer> hair;
    OptionalRef<engine::MeshRenderer> srcBody;
    OptionalRef<engine::MeshRenderer> srcHair;
    float time = 0;
    std::vector<Ref<engine::MeshRenderer>> bodys;
    std::vector<Ref<engine::MeshRenderer>> hairs;

private:
    void OnCreate() override;
    void OnFrame() override;

    ENGINE_COMPONENT(TempMeshChanger, Component, body, hair, srcBody, srcHair)
};
