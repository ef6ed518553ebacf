#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// The gold that a harvest brought, as "+ 120".
class GoldHarvestEff : public Component {
public:
    void SetGold(int64_t gold);

private:
    Ref<engine::Label> goldLabel;

    ENGINE_COMPONENT(GoldHarvestEff, Component, goldLabel)
};
