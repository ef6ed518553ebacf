/*
 * Reads the standard steady clock in whole milliseconds.
 */
#include "engine/net/transport.h"

namespace engine::net {

Milliseconds SteadyTime()
{
    // The cast truncates: 1.9 ms reads as 1.
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace engine::net
