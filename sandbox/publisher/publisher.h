#pragma once

#include "engine/base/reflection.h"

namespace sandbox {

/// What the publisher's services announce. Tests change it through `world.State<PublisherState>()`.
struct PublisherState {
    static constexpr int kOpen = 0;
    static constexpr int kMaintenance = 1;
    static constexpr int kUpdateRequired = 2;
    static constexpr int kUnknownGame = -2;

    int serviceCode = kOpen;
    /// The store is reviewing this version, which hides notices and the community.
    bool inReview = false;
    bool hasBanners = true;
    bool hasLobbyNotice = true;
    /// What the service check says to the player, in every language: the reason for its code.
    std::string message;

    ENGINE_RECORD(PublisherState, serviceCode, inReview, hasBanners, hasLobbyNotice, message)
};

} // namespace sandbox
