#pragma once

#include "data/master/rows/story.h"
#include "data/master/tables/csv_table_base.h"
#include "data/story/story_dialogue_node.h"

class TutorialTable : public RowTable<MasterData::MasterTutorialData> {
public:
    static constexpr char fileName[] = "Tutorial";
    TutorialTable() : RowTable{&MasterTable::master_tutorial, {"Episode", "Name", "Desc", "Forced"}} {}
};

/// The conversations of the story, by group.
class StoryDialogueTable : public CSVTableBase<uint32_t, Shared<StoryDialogueNode>, MasterData::MasterDialogueData> {
public:
    static constexpr char fileName[] = "Story_Dialog";
    StoryDialogueTable() : CSVTableBase{&MasterTable::master_story_dialog, {"BackgroundTextureName"}} {}

    /// A copy of the conversation for the caller to use up; none when there is no such group.
    Shared<StoryDialogueNode> GetDialogueNode(uint32_t group_id) const;

private:
    void _Add(const Shared<MasterData::MasterDialogueData>& row) override;
};

/// The lines of cut-scenes, for when the master data lacks them.
class DialogueTable
    : public RowTable<MasterData::MasterCutSceneDialogueInfo, &MasterData::MasterCutSceneDialogueInfo::DialougeID> {
public:
    static constexpr char fileName[] = "Dialogue";
    DialogueTable() : RowTable{&MasterTable::master_dialogue} {}

    /// Unlike `GetInfo` it logs a miss.
    Shared<MasterData::MasterCutSceneDialogueInfo> GetDialogueInfo(const std::string& id) const;

private:
    void _Add(const Shared<MasterData::MasterCutSceneDialogueInfo>& row) override;
};
