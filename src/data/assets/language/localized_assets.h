#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

namespace engine {
class AudioSource;
class Picture;
} // namespace engine

/// Gives its audio source the current language's clip when it is created, and plays it if the source plays on its
/// own.
class LoadAudioclipLocalization : public Component {
    void OnCreate() override;

    OptionalRef<engine::AudioSource> source;
    std::string bundleName;
    std::string assetName;
    std::string local_Texture;

    ENGINE_COMPONENT(LoadAudioclipLocalization, Component, source, bundleName, assetName, local_Texture)
};

/// Shows the current language's picture when it is created, or the default texture when there is none.
class LoadUITextureLocalization : public Component {
    void OnCreate() override;

    OptionalRef<engine::Picture> texture;
    std::string bundleName;
    std::string assetName;
    std::string local_Texture;

    ENGINE_COMPONENT(LoadUITextureLocalization, Component, texture, bundleName, assetName, local_Texture)
};

/// Plays the current language's clip on an object's audio source, and sends `finishedEvent` when it has ended.
class AudioPlayLocalization : public engine::GraphAction {
    void OnEnter() override;
    void OnUpdate() override;

    /// The graph's own object when none is given.
    OptionalRef<SceneObject> targetObject;
    engine::GraphValue<float> volume{.literal = 1};
    std::string finishedEvent;
    std::string localBundleName;
    std::string assetClipName;

    OptionalRef<engine::AudioSource> audio;

    ENGINE_COMPONENT(AudioPlayLocalization, engine::GraphAction, targetObject, volume, finishedEvent, localBundleName,
                     assetClipName)
};
