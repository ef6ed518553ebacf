#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// A confirmation of a sale, with the price in gems or gold.
class SellMessageBox : public Component {
public:
    void SetMessageBox(const std::string& message, int cash, int gold, const Ref<SceneObject>& okTarget,
                       const std::string& okFunc);

    Ref<engine::Label> messageLabel;
    Ref<SceneObject> cashIcon;
    Ref<SceneObject> goldIcon;
    Ref<engine::Label> priceLabel;

    ENGINE_COMPONENT(SellMessageBox, Component, messageLabel, cashIcon, goldIcon, priceLabel)
};
