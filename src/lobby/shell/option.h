#pragma once

#include "core/prelude.h"

/// The player's settings.
// TODO(unbuilt): everything but these, and loading and saving them.
struct Option {
    static inline Global<float, 1> bgmVolume;
    static inline Global<float, 1> sfxVolume;
    static inline Global<bool, true> enableVibration;
};
