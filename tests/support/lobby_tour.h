#pragma once

#include "support/family_peer.h"

#include <span>

/// A player who has been at the game a while, in a family, going round every screen that the lobby's menus reach.
class LobbyTour : public FamilyJourneyBase {
protected:
    /// A screen on the way: the taps from the lobby that lead there, the last of which opens it, and what shows once
    /// it is open.
    struct Stop {
        std::string_view name;
        std::vector<std::string_view> taps;
        std::string_view arrival;
    };

    explicit LobbyTour(engine::Path content = sandbox::Options{}.content);

    static std::span<const Stop> Stops();

    /// From the launch to the lobby, as a member of a family with one other member.
    void EnterLobby();
    /// Opens every stop by tapping, looks at it for so long, and leaves it by the back key, ending in the lobby.
    void Tour(float lookingSeconds = 0);
    void Visit(const Stop& stop, float lookingSeconds = 0);

    /// While a stop opens: from its last tap until what shows has stopped moving.
    const Stop* opening = nullptr;
    /// While a stop is left: from the first press of the back key until the lobby is back.
    const Stop* leaving = nullptr;

private:
    bool _InLobby() const;
};
