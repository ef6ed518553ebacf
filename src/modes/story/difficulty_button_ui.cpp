/*
 * Locks and highlights the story screen's difficulty buttons, and turns a battle's scores into a
 * graded word. A button stores no lock flag of its own: LockUI's active state is the flag, written
 * by SetLock and read back by Lock. The UpdateDifficulty overloads without a ratio work one out
 * with Ratio and end in the one that writes the labels.
 */
#include "modes/story/difficulty_button_ui.h"

#include "data/master/defs/defs_scenario.h"
#include "data/master/master_table.h"
#include "data/master/rows/scores.h"
#include "modes/story/scenario_manager.h"
#include "net/web/local_user_data.h"
#include "net/web/records/story_records.h"
#include "ui/controls/grades.h"
#include "ui/widgets.h"

ENGINE_REGISTER(DifficultyButtonUI, OnSelect, OnRelease)
ENGINE_REGISTER(DifficultyInfo)
ENGINE_REGISTER(StoryDifficultyInfo)

void DifficultyButtonUI::Init(uint32_t Difficulty)
{
    OnRelease();
    if (Difficulty <= 1) {
        SetLock(false);
        return;
    }
    const auto below = ScenarioManager::Instance()->GetRecentlyPlayInfo(Difficulty - 1);
    const auto first = ScenarioManager::GetChapterInfo(Difficulty, 1);
    // Any one of the three conditions locks. For difficulty 2, a last play of difficulty 1 in
    // chapter 1 locks it; one in chapter 2 opens it if chapter 1 of difficulty 2 is available. A
    // missing play record does not lock by itself.
    SetLock((below && below->story_chapter == 1) || !first ||
            first->ChapterStatusType() != DefsScenario::ChapterStatus::AVAILABLE_CHAPTER);
}

bool DifficultyButtonUI::Lock() const
{
    return LockUI->IsActiveSelf();
}

void DifficultyButtonUI::SetLock(bool locked)
{
    LockUI->SetActive(locked);
}

void DifficultyButtonUI::OnSelect()
{
    OutLine->SetActive(true);
    Button->SetImage(selectedSpirteName);
}

void DifficultyButtonUI::OnRelease()
{
    OutLine->SetActive(false);
    Button->SetImage(unselectedSpirteName);
}

float DifficultyInfo::Ratio(uint32_t atk, uint32_t def, float playerAtk, float playerDef)
{
    constexpr float kHalf = 0.5f;
    // The mean of two ratios, so one score can offset the other: 1200 against 1000 and 800 against
    // 1000 give (1.2 + 0.8) / 2 = 1. Both player scores must be above 0.
    return (float(atk) / playerAtk + float(def) / playerDef) * kHalf;
}

void DifficultyInfo::UpdateDifficulty(uint32_t atk, uint32_t def, float difficulty)
{
    labelAtk->SetText(Format("{0:N0}", atk));
    labelDef->SetText(Format("{0:N0}", def));
    const auto row = MasterTable::Instance()->GetMasterAttDefScoreDifficulty(difficulty);
    // Without the optional sprite, labelDifficulty is left alone too and only the two scores are
    // shown.
    if (!spriteGrade)
        return;
    if (row) {
        spriteGrade->SetGrade(row->Difficulty - 1);
        labelDifficulty->SetText(Localize(row->Label));
    } else {
        spriteGrade->SetGrade(0);
        labelDifficulty->SetText("Invalid");
    }
}

void DifficultyInfo::UpdateDifficulty(uint32_t atk, uint32_t def)
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    UpdateDifficulty(atk, def, Ratio(atk, def, me->GetTotalATK(), me->GetTotalDEF()));
}

void DifficultyInfo::UpdateDifficulty(uint32_t atk, uint32_t def, const Shared<MasterData::WAS_GunInfo>& mainGun,
                                      const Shared<MasterData::WAS_GunInfo>& subGun,
                                      const Shared<MasterData::WAS_GunInfo>& driverGun)
{
    const Ref<LocalUserData> me = LocalUserData::Instance();
    // The given guns change only the attack side; defence is still the player's own total.
    UpdateDifficulty(atk, def,
                     Ratio(atk, def, me->GetTotalATKWithCustomGuns(mainGun, subGun, driverGun), me->GetTotalDEF()));
}
