/*
 * Fills and queries the two dialogue tables, of which one gathers many rows into a node per group
 * and the other keeps a row per text id.
 */
#include "data/master/tables/story_tables.h"

using namespace MasterData;

Shared<StoryDialogueNode> StoryDialogueTable::GetDialogueNode(uint32_t group_id) const
{
    const Shared<StoryDialogueNode> node = GetInfo(group_id);
    return node ? node->GetClone() : nullptr;
}

void StoryDialogueTable::_Add(const Shared<MasterDialogueData>& row)
{
    // The first row of a group creates an empty entry here; later rows find the node and are
    // appended to it.
    Shared<StoryDialogueNode>& node = tableData[row->GroupID];
    if (!node)
        node = Make<StoryDialogueNode>();
    node->AddDialogueData(row);
}

Shared<MasterCutSceneDialogueInfo> DialogueTable::GetDialogueInfo(const std::string& id) const
{
    Shared<MasterCutSceneDialogueInfo> row = GetInfo(id);
    if (!row)
        engine::Log::Error(id.empty() ? "ID is Null or Empty!! " : Format("Cant find DialogueTableID!! : ID:{0}", id));
    return row;
}

void DialogueTable::_Add(const Shared<MasterCutSceneDialogueInfo>& row)
{
    // A row without an id is skipped, so an empty id cannot find one.
    if (!row->DialougeID.empty())
        RowTable::_Add(row);
}
