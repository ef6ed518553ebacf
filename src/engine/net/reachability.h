#pragma once

#include "engine/base/enum.h"
#include "engine/base/global.h"

namespace engine {

ENGINE_ENUM(NetworkReachability, NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork);

/// How the device reaches its servers. A desktop always has a local network, if only its own loopback; tests say
/// otherwise.
inline Global<NetworkReachability, NetworkReachability::ViaLocalAreaNetwork> internetReachability;

} // namespace engine
