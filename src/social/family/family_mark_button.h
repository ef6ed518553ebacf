#pragma once

#include "core/prelude.h"

namespace MasterData {
struct WASObject_Family;
}

/// A family's mark, name and description, which opens that family when tapped.
class FamilyMarkButton : public Component {
public:
    // TODO(unbuilt): the mark, the texts and the way to the family.
    void Init(const Shared<MasterData::WASObject_Family>& /*family*/, Callback<> /*join*/, Callback<> /*leave*/) {}

    ENGINE_COMPONENT(FamilyMarkButton, Component)
};
