/*
 * Returns the survey address of the current settings, looked up on each call.
 */
#include "data/assets/zanto_string.h"

#include "core/settings.h"

const std::string& ZANTO::STRING::CBT_Survey_URL()
{
    return Settings::Current().surveyAddress;
}
