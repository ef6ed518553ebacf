#pragma once

#include "data/master/defs/defs_progress.h"

#include <optional>
#include <string>

/// When a quest's goal is checked. The goals below do not depend on it.
ENGINE_ENUM(QuestFunctionCheckConditionType, None, Accept, Always);

/// Whether the player has reached a quest's goal, and how far along it is.
class QuestFunction {
public:
    /// `value2` is not used by any goal.
    static bool CheckQuestFunction(QuestFunctionType type, uint32_t value1, const std::string& value2 = {});
    /// Empty for a goal that has nothing to count.
    static std::string GetQuestFunctionGoalState(QuestFunctionType type, uint32_t value1,
                                                 const std::string& value2 = {});

private:
    /// What the goal is measured against, for the goals that count something.
    static std::optional<uint32_t> _Current(QuestFunctionType type);
};
