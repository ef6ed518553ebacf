/*
 * Saving and loading build the file name from the API's enum name, so renaming an enum value
 * orphans its recording.
 */
#include "net/web/was_client_packet_manager.h"

#include "net/web/secrets.h"

void WASClientPacketManager::SaveWASPacket(WASAPI api_id, std::string_view data)
{
    GameDataManager::SaveStringData(_FileName(wasFilePrefix, EnumName(api_id)), Secrets::Omit(data));
}

std::optional<std::string> WASClientPacketManager::LoadWASPacket(WASAPI api_id)
{
    return GameDataManager::LoadStringData(_FileName(wasFilePrefix, EnumName(api_id)));
}
