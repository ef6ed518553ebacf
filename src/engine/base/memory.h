#pragma once

#include <cstddef>

namespace engine {

/// In bytes.
struct HeapFigures {
    size_t allocated = 0;
    /// Taken from the system, but free.
    size_t unused = 0;
};

HeapFigures HeapUsage();

} // namespace engine
