/*
 * Keeps the tutorial step an account is on and grants each tutorial's free step once. Starting
 * overwrites the current step, which counts only while the account's own tutorial record is
 * playing.
 */
#include "sandbox/tutorial_step.h"

#include <algorithm>

namespace sandbox {

void StartTutorialStep(Account& account, uint32_t tutorial)
{
    account.State<TutorialStep>().current = tutorial;
}

void EndTutorialStep(Account& account, uint32_t tutorial)
{
    TutorialStep& step = account.State<TutorialStep>();
    // If 6 has started since, a late end of 4 leaves 6 current.
    if (step.current == tutorial)
        step.current = 0;
}

uint32_t CurrentTutorial(Account& account)
{
    const uint32_t current = account.State<TutorialStep>().current;
    const Tutorial* tutorial = Find(account.tutorials, current);
    return tutorial && tutorial->status == Tutorial::kPlaying ? current : 0;
}

bool TakeFreeStep(Account& account, uint32_t tutorial, uint32_t claimed)
{
    std::vector<uint32_t>& taken = account.State<TutorialStep>().freeTaken;
    const bool takenBefore = std::ranges::find(taken, tutorial) != taken.end();
    // Zero needs its own test, since `CurrentTutorial` returns 0 when nothing is playing and would
    // match it.
    if (claimed != 1 || tutorial == 0 || CurrentTutorial(account) != tutorial || takenBefore)
        return false;
    taken.push_back(tutorial);
    return true;
}

} // namespace sandbox
