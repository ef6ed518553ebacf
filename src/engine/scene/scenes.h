#pragma once

#include "engine/base/event.h"
#include "engine/base/shared.h"
#include "engine/base/xml.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {

enum class LoadMode {
    Whole,    ///< Replaces every loaded scene, and becomes the active one.
    Additive, ///< Joins them.
};

/// A scene on its way in. A routine can await it.
class SceneLoad {
public:
    static constexpr float kReadyProgress = 0.9f;

    SceneLoad(std::string name, LoadMode mode) : _name{std::move(name)}, _mode{mode} {}

    /// While false, the progress holds at 0.9 and later loads wait behind this one.
    bool allowActivation = true;

    float Progress() const { return _progress; }
    /// Also true for a scene that could not be loaded, which is logged.
    bool IsDone() const { return _progress == 1; }

private:
    friend struct Scenes;

    std::string _name;
    LoadMode _mode;
    float _progress = 0;
    /// The scene read and expanded while the progress holds, so that the frame that activates it only builds it;
    /// otherwise why it could not be, told when it would have been built.
    std::optional<XmlElement> _prepared;
    std::string _failure;
};

/// Loads the scenes that content defines as `<Scene name="...">`.
struct Scenes {
    /// Loads inside the call. When the scene is missing or broken it logs why, changes nothing and returns false.
    static bool Load(const std::string& name, LoadMode mode = LoadMode::Whole);
    /// Queues a load, which takes a few frames.
    static Shared<SceneLoad> LoadInBackground(std::string name, LoadMode mode = LoadMode::Whole);
    /// Forgets the queued loads, which then never finish.
    static void CancelBackgroundLoads();
    /// Looks up, over the next frames, the scene's definition and those that it includes, one found a frame, so that
    /// the files that they are in are read before the scene loads. Changes nothing that shows; its load reports what
    /// is missing or broken.
    static void ReadAhead(const std::string& name);
    /// Destroys a scene that was loaded additively.
    static void Unload(std::string_view name);

    /// The scene that new objects go into. Empty before the first load.
    static std::string ActiveName();
    static bool IsLoaded(std::string_view name);
    static std::vector<std::string> LoadedNames();

    /// Raised after the OnCreate and OnActivate hooks of the new scene.
    static inline GlobalEvent<const std::string&, LoadMode> loaded;

private:
    static void _AdvanceQueue();
    static void _ReadOn();
    static bool _Load(const std::string& name, LoadMode mode, const std::optional<XmlElement>& prepared,
                      const std::string& failure);
};

/// Marks an object of a scene as one that outlasts it.
class KeptAcrossScenes : public Component {
    void OnCreate() override { GetObject().KeepAcrossScenes(); }

    ENGINE_COMPONENT(KeptAcrossScenes, Component)
};

} // namespace engine
