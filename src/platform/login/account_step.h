#pragma once

#include "core/prelude.h"
#include "engine/graph/state_graph.h"

/// A step of the login or of an account move. Most of them end in the button of a dialog.
class AccountStep : public engine::GraphAction {
protected:
    Callback<> Raising(std::string event)
    {
        return {this, [this, event = std::move(event)] { SendEvent(event); }};
    }
    Callback<> Finishing() { return {this, &GraphAction::Finish}; }
};
