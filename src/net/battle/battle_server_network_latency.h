#pragma once

#include "core/prelude.h"

/// The latency indicator of the battle screen.
// TODO(unbuilt): show the measured round trip.
class BattleServerNetworkLatency : public Component {
public:
    void ShowUI(bool show)
    {
        _show = show;
        SetActive(show);
    }

private:
    bool _show = false;

    ENGINE_COMPONENT(BattleServerNetworkLatency, Component)
};
