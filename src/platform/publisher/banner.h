#pragma once

#include "core/prelude.h"

namespace engine {
class Picture;
}

/// Downloads a picture and shows it. When that fails the widget is left empty.
Routine LoadBanner(Ref<engine::Picture> picture, std::string url);
