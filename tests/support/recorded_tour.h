#pragma once

#include "engine/net/recording.h"
#include "support/lobby_tour.h"

/// A run of the lobby recorded from the launch on, and played again with no sandbox at all.
class RecordedTour : public LobbyTour {
protected:
    ~RecordedTour() override;

    /// Starts the client afresh, as the command line does, and records it; `developer` as `--set debugMode=true`.
    void LaunchRecorded(bool developer = false);
    /// From a recorded launch: into the lobby and round a few of its screens, looking at each for a second.
    engine::RunRecord RecordTour();
};
