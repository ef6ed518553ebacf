#pragma once

#include "core/prelude.h"

/// Sets the logger's switch and category filter when its scene starts.
class LogSystem : public Component {
public:
    bool EnableLog() const { return enableLog; }

    bool enableLog = true;
    std::vector<std::string> logCategories;

private:
    void EnableLogSystem(bool enable);
    void RegisterLogCategories() const;
    void OnFirstFrame() override;

    ENGINE_COMPONENT(LogSystem, Component, enableLog, logCategories)
};
