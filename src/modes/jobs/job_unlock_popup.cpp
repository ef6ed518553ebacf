/*
 * Fills the popup with the name and art of the job slot a contents guide points to; if the title
 * names no slot, or the job or its background is not found, both are left as they are.
 */
#include "modes/jobs/job_unlock_popup.h"

#include "data/master/master_table.h"
#include "data/master/rows/jobs.h"
#include "data/master/rows/lobby.h"
#include "engine/ui/label.h"
#include "modes/jobs/base_job.h"
#include "net/web/local_user_data.h"

#include <charconv>

ENGINE_REGISTER(JobUnlockPopup)

namespace {

/// The slot that a guide's title names, if it is a decimal number of a slot.
std::optional<uint32_t> SlotOf(const std::string& title)
{
    int64_t slot = 0;
    const auto [end, error] = std::from_chars(title.data(), title.data() + title.size(), slot);
    // The whole title must be a number: "3" gives 3, while "3a", an empty title and "-1" give
    // none. The wide type lets 4294967296 be read and then refused.
    if (error != std::errc{} || end != title.data() + title.size() || slot < 0 || slot > UINT32_MAX)
        return std::nullopt;
    return uint32_t(slot);
}

} // namespace

void JobUnlockPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    const auto guide = data.Get<Shared<MasterData::MasterContentsGuide>>();
    if (const std::optional<uint32_t> slot = SlotOf(guide->TitleID)) {
        const auto job = LocalUserData::Instance()->GetJobInfo(*slot);
        const auto background =
            job ? MasterTable::Instance()->GetMasterJobBackgroundInfo(job->job_background_master_id) : nullptr;
        if (background) {
            JobName->SetText(background->LocalJobTitle());
            ZANTO::Job::ShowJobArt(job->job_background_master_id, *JobIcon);
        }
    }
    PopupBase::OnOpenEnter(data, open);
}
