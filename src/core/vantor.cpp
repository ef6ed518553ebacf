/*
 * Keeps a directory of the places marked in the loaded scenes. A marker enters itself on its first
 * frame, by custom name if it has one and otherwise by type and category, so a look-up before that
 * frame does not find it. zqSceneManager empties the directory at a scene change, and the markers
 * of the new scenes fill it again.
 */
#include "core/vantor.h"

#include "data/master/rows/guns.h"
#include "engine/base/log.h"
#include "net/web/records/gun_records.h"

namespace VantorTool {

ENGINE_REGISTER(Vantor)
ENGINE_REGISTER(VantorPositionManager)

std::string Vantor::GetCategory() const
{
    switch (type) {
    case VantorType::AgitCamera: return EnumName(agitCameraType);
    case VantorType::JackBarCamera: return EnumName(jackBarCameraType);
    case VantorType::GunSelect: return EnumName(GunSelectCategory);
    // Gun has no category of its own, so markers of that type without a custom name share one key,
    // and the latest replaces the others.
    default: return EnumName(type);
    }
}

void Vantor::OnFirstFrame()
{
    VantorPositionManager::Instance()->RegisterVantor(this);
}

void VantorPositionManager::RegisterVantor(const Ref<Vantor>& marker)
{
    if (marker->customName.empty()) {
        vantors[{marker->type, marker->GetCategory()}] = marker;
    } else if (_FindCustom(marker->customName)) {
        // The duplicate stays out of the list, and the suffix on its object's name shows which one
        // lost.
        engine::Log::Error(Format("Already exist : {0}", marker->customName));
        marker->GetObject().name += "_overlaped";
    } else {
        customList.push_back(marker);
        marker->GetObject().name += "_resistered";
    }
}

void VantorPositionManager::ClearVantors()
{
    vantors.clear();
    customList.clear();
}

Ref<Vantor> VantorPositionManager::GetVantor(VantorType type, const std::string& category) const
{
    const auto entry = vantors.find({type, category});
    return entry != vantors.end() ? entry->second : nullptr;
}

Ref<Vantor> VantorPositionManager::GetAgitCameraVantor(VantorAgitCamera agitCam) const
{
    return GetVantor(VantorType::AgitCamera, EnumName(agitCam));
}

Ref<Vantor> VantorPositionManager::GetAgitCameraVantor(VantorJackBarCamera barCam) const
{
    return GetVantor(VantorType::JackBarCamera, EnumName(barCam));
}

Ref<Vantor> VantorPositionManager::GetGunSelectVantorPosition(const Shared<MasterData::WAS_GunInfo>& gunInfo) const
{
    if (!gunInfo)
        return nullptr;
    const auto master = gunInfo->MasterGun();
    const Ref<Vantor> own = _FindCustom(master->Name);
    // The master data's category has to be spelt like a VantorGunCategory name, such as "Pistol",
    // since that is the key the marker was stored under.
    return own ? own : GetVantor(VantorType::GunSelect, master->Category);
}

Ref<Vantor> VantorPositionManager::_FindCustom(std::string_view name) const
{
    for (const Ref<Vantor>& marker : customList) {
        // A destroyed marker stays in the list but is passed over, which also frees its name for a
        // new one.
        if (marker && marker->customName == name)
            return marker;
    }
    return nullptr;
}

} // namespace VantorTool
