#pragma once

#include "core/prelude.h"

namespace engine {
class Label;
}

/// The spinner that blocks the screen while a request runs. CEO::ShowLoadingIndicator shows and hides it.
class LoadingIndicator : public Component {
public:
    /// Takes a text key; an empty one hides the line.
    void UpdateMsg(std::string_view msg);

private:
    Ref<engine::Label> labelMsg;

    ENGINE_COMPONENT(LoadingIndicator, Component, labelMsg)
};

/// Locks the currency bar while it is active.
class LoadingLock : public Component {
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(LoadingLock, Component)
};
