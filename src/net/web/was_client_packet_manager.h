#pragma once

#include "core/game_data_manager.h"
#include "engine/base/type_name.h"
#include "net/protocol/was_api.h"

/// The recordings of replay mode: the last reply of each API and the last battle message of each type, as files in
/// the game-data folder.
class WASClientPacketManager {
public:
    /// Credentials are left out.
    static void SaveWASPacket(WASAPI api_id, std::string_view data);
    static std::optional<std::string> LoadWASPacket(WASAPI api_id);

    template <class Message>
    static void SaveBSPacket(const Message& data)
    {
        GameDataManager::SaveGameData(_FileName(bsFilePrefix, engine::ShortTypeName(typeid(Message))), data);
    }

    template <class Message>
    static std::optional<Message> LoadBSPacket()
    {
        return GameDataManager::LoadGameData<Message>(_FileName(bsFilePrefix, engine::ShortTypeName(typeid(Message))));
    }

private:
    static constexpr char wasFilePrefix[] = "ClientWAS_";
    static constexpr char bsFilePrefix[] = "ClientBS_";
    static constexpr char fileExtension[] = ".txt";

    static std::string _FileName(const char* prefix, const std::string& name) { return prefix + name + fileExtension; }
};
