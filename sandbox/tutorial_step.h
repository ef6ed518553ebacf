#pragma once

#include "sandbox/account.h"

namespace sandbox {

/// The game's tutorials are numbered from 1 to this.
inline constexpr uint32_t kTutorialCount = 16;

/// Tutorials whose step costs nothing, by their ids.
enum class FreeStep : uint32_t { GunLevelUp = 4, CharacterLevelUp = 6, FinishJobNow = 13 };

/// Where an account is in the tutorials as the server has it: the one that its last start request began, and the
/// tutorial prices that it has had. A price of a tutorial is had once, while that tutorial is the current step.
struct TutorialStep {
    uint32_t current = 0;
    /// Tutorials whose free step has been taken.
    std::vector<uint32_t> freeTaken{};
    /// Tutorials whose battle box has been given.
    std::vector<uint32_t> boxGiven{};
    ENGINE_RECORD(TutorialStep, current, freeTaken, boxGiven)
};

/// Makes the tutorial the account's current step, or ends it as that.
void StartTutorialStep(Account& account, uint32_t tutorial);
void EndTutorialStep(Account& account, uint32_t tutorial);
/// The tutorial that is the account's current step and is playing, or 0.
uint32_t CurrentTutorial(Account& account);

/// Whether a request that says (`claimed` 1) it comes from that tutorial's step is free: only while the server has
/// the tutorial as the account's current step, playing, and only the first time; that time is then taken. Whatever
/// the client claims.
bool TakeFreeStep(Account& account, uint32_t tutorial, uint32_t claimed);
inline bool TakeFreeStep(Account& account, FreeStep tutorial, uint32_t claimed)
{
    return TakeFreeStep(account, uint32_t(tutorial), claimed);
}

} // namespace sandbox
