#pragma once

#include "data/master/rows/characters.h"
#include "data/master/rows/lobby.h"
#include "data/master/rows/music.h"
#include "data/master/tables/csv_table_base.h"

class BGMTable : public RowTable<MasterData::MasterBGMlData, &MasterData::MasterBGMlData::Name> {
public:
    static constexpr char fileName[] = "BGM";
    BGMTable() : RowTable{&MasterTable::master_bgm} {}

    Shared<MasterData::MasterBGMlData> GetBGMData(const std::string& name) const { return GetInfo(name); }
};

class EmojiTable : public RowTable<MasterData::MasterEmoji> {
public:
    static constexpr char fileName[] = "Emoji";
    EmojiTable() : RowTable{&MasterTable::master_emoji} {}

    /// The emotes of one character.
    MasterRows<MasterData::MasterEmoji> GetEmojiList(uint32_t id) const
    {
        return _Where([id](const MasterData::MasterEmoji& row) { return row.CharacterID == id; });
    }
};

/// The guides that are still to be shown. A row is removed once it has done its work, until the next refill.
class ContentsGuideTable : public RowTable<MasterData::MasterContentsGuide> {
public:
    static constexpr char fileName[] = "Contents_Guide";
    ContentsGuideTable() : RowTable{&MasterTable::master_contents_guide} {}

    bool IsContainData(uint32_t id) const { return tableData.contains(id); }
    Shared<MasterData::MasterContentsGuide> FindData(uint32_t id) const { return GetInfo(id); }
    void RemoveData(uint32_t id) { tableData.Remove(id); }

    template <class Match>
    MasterRows<MasterData::MasterContentsGuide> GetCurrentDataList(Match match) const
    {
        return _Where(match);
    }
};

/// The texts of reminders, grouped by the kind of reminder.
class LocalPushTable : public CSVTableBase<uint32_t, MasterRows<MasterData::MasterLocalPushMessage>,
                                           MasterData::MasterLocalPushMessage> {
public:
    static constexpr char fileName[] = "Local_Push_Message_Client";
    LocalPushTable() : CSVTableBase{&MasterTable::master_local_push_message_client} {}

    /// One message of a group at random; none when the group has none.
    Shared<MasterData::MasterLocalPushMessage> GetLocalPushData(uint32_t id) const { return RandomRow(GetInfo(id)); }

private:
    void _Add(const Shared<MasterData::MasterLocalPushMessage>& row) override
    {
        tableData[row->GroupID].push_back(row);
    }
};

/// Not held by `CSVManager`: whoever wants it creates it.
class QuestFuncTable : public RowTable<MasterData::MasterQuestFunc> {
public:
    static constexpr char fileName[] = "QuestFunc";
    QuestFuncTable() : RowTable{&MasterTable::master_quest_func} {}

    Shared<MasterData::MasterQuestFunc> GetQuestFunc(uint32_t id) const { return GetInfo(id); }
};
