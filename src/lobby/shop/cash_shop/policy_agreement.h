#pragma once

#include "data/master/defs/defs_shop.h"
#include "ui/widgets.h"

/// The purchase policy of a shop tab, which Korean players are shown, with the way to its page.
class PolicyAgreement : public Component {
public:
    void Init(DefsShop::CASH_SHOP_TYPE shopType);
    void OnShowPolicyAgreement();

private:
    Ref<SceneObject> objectPolicy;
    Ref<Label> labelPolicyDesc;
    std::string _policyAgreementUrl;

    ENGINE_COMPONENT(PolicyAgreement, Component, objectPolicy, labelPolicyDesc)
};
