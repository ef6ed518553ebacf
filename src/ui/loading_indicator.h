#pragma once

#include "core/prelude.h"

// TODO(unbuilt): the message line.
class LoadingIndicator : public Component {
public:
    void UpdateMsg(const std::string& key) {}

    ENGINE_COMPONENT(LoadingIndicator, Component)
};
