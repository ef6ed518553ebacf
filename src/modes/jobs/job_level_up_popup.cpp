/*
 * Writes the level, which must arrive as a uint32_t, before PopupBase opens the popup.
 */
#include "modes/jobs/job_level_up_popup.h"

#include "engine/ui/label.h"

ENGINE_REGISTER(JobLevelUpPopup)

void JobLevelUpPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    labelLevel->SetText(std::to_string(data.Get<uint32_t>()));
    PopupBase::OnOpenEnter(data, open);
}
