#pragma once

#include <chrono>

namespace engine {

/// How many times its nominal length a wait on the machine's clock lasts before it gives up: a request's give-up, a
/// lock-step wait for the server's answer, a server's patience with a greeting or a recovery. It is 1 in play. A run
/// that shares its processor with much else, such as the tests' on a busy machine, raises it: there the other side's
/// answer is late for want of processor time, not lost.
double Patience();
void SetPatience(double factor);

/// A wait of `nominal` stretched by the patience.
template <class Rep, class Period>
std::chrono::duration<Rep, Period> Patient(std::chrono::duration<Rep, Period> nominal)
{
    return std::chrono::duration<Rep, Period>(Rep(double(nominal.count()) * Patience()));
}

} // namespace engine
