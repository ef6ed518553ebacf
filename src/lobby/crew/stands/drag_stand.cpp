#include "lobby/crew/stands/drag_stand.h"

#include "engine/ui/touch.h"
#include "engine/ui/ui_root.h"
#include "lobby/crew/cars/car_skin_info.h"
#include "lobby/crew/characters/character_popup.h"

ENGINE_REGISTER(DragStand)
ENGINE_REGISTER(DragStandCharacter)
ENGINE_REGISTER(DragStandCar)

void DragStand::OnDrag(Vec2 delta)
{
    // The stand turns by a degree for each unit of the interface that the finger moves.
    engine::TouchRouter::Current().scrolls = false;
    const Vec2 units = delta / engine::UIRoot::PixelsPerUnit();
    OnDrag(units.x, units.y);
}

void DragStandCharacter::OnDragEnd()
{
    characterPopup->DragEnd();
}

void DragStandCharacter::OnDrag(float dx, float dy)
{
    characterPopup->Drag(dx, dy);
}

void DragStandCar::OnDragEnd()
{
    carSkinInfo->DragEnd();
}

void DragStandCar::OnDrag(float dx, float dy)
{
    carSkinInfo->Drag(dx, dy);
}
