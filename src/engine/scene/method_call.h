#pragma once

#include "engine/scene/component.h"

namespace engine {

/// A call that a template wires up: `click="ShopPopup.OnClickTab(2)"`. The target is the nearest enclosing component
/// of that class, or without a class the nearest that has the method. A list of them stands between spaces.
struct MethodCall {
    OptionalRef<Component> target;
    std::string method;
    std::optional<std::string> argument;

    explicit operator bool() const { return static_cast<bool>(target); }

    /// The method gets the argument written in the template, else `offered`, if it takes one. No target, no call.
    void operator()(const Any& offered = {}) const
    {
        if (target)
            target->CallByName(std::string{method}, argument ? Any{*argument} : offered);
    }

    ENGINE_RECORD(MethodCall, target, method, argument)
};

} // namespace engine
