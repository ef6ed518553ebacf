#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
class Slider;
} // namespace engine
namespace MasterData {
struct WASObjectLeague;
}

/// How far a player's fame has come from the league below's bound towards the next promotion, in the league's
/// colour.
class LeagueFameGauge : public Component {
public:
    void SetLeague(const Shared<MasterData::WASObjectLeague>& league);

private:
    Ref<engine::Slider> fameGauge;
    OptionalRef<engine::Label> labelMinFame;
    OptionalRef<engine::Label> labelMaxFame;

    ENGINE_COMPONENT(LeagueFameGauge, Component, fameGauge, labelMinFame, labelMaxFame)
};
