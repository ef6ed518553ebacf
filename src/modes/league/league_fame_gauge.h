#pragma once

#include "core/prelude.h"

namespace engine {
class Slider;
}
namespace MasterData {
struct WASObjectLeague;
}

/// How far a player's fame has come from the start of the league towards the next.
class LeagueFameGauge : public Component {
public:
    // TODO(unbuilt): the marks of promotion and relegation on the gauge.
    void SetLeague(const MasterData::WASObjectLeague& league);

private:
    Ref<engine::Slider> gauge;

    ENGINE_COMPONENT(LeagueFameGauge, Component, gauge)
};
