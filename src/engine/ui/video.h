#pragma once

#include "engine/base/event.h"
#include "engine/ui/sprite.h"

namespace engine {

/// Stands in for a film: it shows its `image` as a still for as long as the film would run.
class Video : public Picture {
public:
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    /// The film's file name or address.
    std::string file;
    Event<> finished;

private:
    void OnFrame() override;

    float length = 10;
    bool loops = false;
    bool playing = true;
    float _played = 0;

    ENGINE_COMPONENT(Video, Picture, file, length, loops, playing)
};

} // namespace engine
