#include "engine/base/patience.h"

#include <atomic>

namespace engine {

namespace {

// Read by the servers' threads as well as the client's.
std::atomic<double> patience{1};

} // namespace

double Patience()
{
    return patience.load(std::memory_order_relaxed);
}

void SetPatience(double factor)
{
    patience.store(factor > 0 ? factor : 1, std::memory_order_relaxed);
}

} // namespace engine
