/*
 * Passes the component's switch and category list on to Debug on the first frame, replacing the
 * categories registered there before.
 */
#include "core/log_system.h"

ENGINE_REGISTER(LogSystem)

void LogSystem::EnableLogSystem(bool enable)
{
    enableLog = enable;
    Debug::Enable(enable);
}

void LogSystem::RegisterLogCategories() const
{
    Debug::RemoveAllLogCategory();
    for (const std::string& category : logCategories)
        Debug::AddLogCategory(category);
}

void LogSystem::OnFirstFrame()
{
    EnableLogSystem(enableLog);
    RegisterLogCategories();
}
