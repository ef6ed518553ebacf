#pragma once

#include "ui/controls/duration_indicator.h"

/// The countdown to the next bingo board. When it runs out it fetches the new board and lets its owner shuffle it in;
/// it starts again whenever the profile's board start time changes.
class BingoTimer : public VantorTool::DurationIndicator {
public:
    /// Run once a new board has arrived.
    Callback<> OnBingoTimeEnd;

    void UpdateDuration() override;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    void _CheckBingo();
    void _RefreshBingoTime();
    void _OnBingo();

    ENGINE_COMPONENT(BingoTimer, DurationIndicator)
};
