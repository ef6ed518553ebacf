/*
 * On the first frame, walks a list of records and moves the objects of each under that record's
 * anchor, keeping their local offsets or mirroring them in x. A hand setting of 0 leaves the
 * layout alone; a missing anchor or object is logged and skipped.
 */
#include "battle/hud/input/left_handed_layout.h"

#include "core/option.h"

namespace DuelController {

ENGINE_REGISTER(InitailizeDuelController)

void InitailizeDuelController::OnFirstFrame()
{
    if (Option::Instance()->HandleType == 0)
        return;
    for (const HandedObject& record : leftHandedList)
        SetLeftHanded(record);
}

void InitailizeDuelController::SetLeftHanded(const HandedObject& record)
{
    if (!record.destAncher) {
        ZantoDebug::Debug::LogError("SetLeftHanded : destAncher is null");
        return;
    }
    for (size_t i = 0; i < record.targetObjects.size(); ++i) {
        const auto& object = record.targetObjects[i];
        if (!object) {
            ZantoDebug::Debug::LogError("SetLeftHanded : targetObjects(" + std::to_string(i) + ") is null");
            continue;
        }
        // The offset carries over to the new anchor; the place on screen does not.
        Vec3 offset = object->LocalPosition();
        // The offset is read before this and written after it: inverted, (120, 40) becomes (-120,
        // 40). A second run would mirror it back.
        object->SetParent(record.destAncher);
        if (record.invertXAxis)
            offset.x = -offset.x;
        object->SetLocalPosition(offset);
    }
}

} // namespace DuelController
