/*
 * Builds the model of a car skin and puts it on the stand in place of the one before. The skin
 * comes from a caller through `SetCar`, or from the player's selection once the user data is
 * loaded. Both end in `_Build`, which works from `masterSkinID` alone and so can also rebuild the
 * car to undo the silhouette.
 */
#include "lobby/crew/stands/car_stand.h"

#include "core/debug.h"
#include "core/radio_station.h"
#include "data/master/master_table.h"
#include "engine/render/renderer.h"
#include "lobby/crew/stands/character_stand.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "presentation/models/item_models.h"

ENGINE_REGISTER(CarStand, SetMyCar, ChangeCarMaterial)

void CarStand::SetCar(uint32_t carSkinID)
{
    // The id is stored before the comparison: with 0 held, `SetCar(7)` gets 0 back and builds,
    // while a second `SetCar(7)` gets 7 back and stops.
    if (std::exchange(masterSkinID, carSkinID) != carSkinID)
        _Build();
}

void CarStand::SetMyCar()
{
    const auto selected = LocalUserData::Instance()->selectedCar;
    if (loaded || !selected)
        return;
    SetCar(selected->car_skin_master_id);
    loaded = true;
}

void CarStand::ChangeCarMaterial(bool notResearched)
{
    if (!car)
        return;
    // The silhouette overwrites the materials without keeping them, so the paint comes back only
    // with a fresh model.
    if (!notResearched)
        return _Build();

    constexpr Color kSilhouette = Color::FromBytes(0x22, 0x24, 0x2c);
    for (const Ref<engine::Renderer>& renderer : car->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(renderer->shading == engine::Shading::Lit);
        renderer->GetMaterial() = {.color = kSilhouette};
    }
}

void CarStand::OnActivate()
{
    RadioStation::OnUserDataLoaded.Add(this, &CarStand::SetMyCar);
}

void CarStand::OnDeactivate()
{
    RadioStation::OnUserDataLoaded.Remove(this, &CarStand::SetMyCar);
}

void CarStand::_Build()
{
    if (car)
        car->DestroyNow();
    const auto skin = MasterTable::Instance()->GetMasterCarSkinInfo(masterSkinID);
    if (!skin)
        return Debug::LogErrorFormat("Invalid MasterCarSkin {0}", masterSkinID);
    car = ItemModels::CreateCar(skin);
    if (!car)
        return Debug::LogErrorFormat("CreateCar Failed!! MasterCarSkin {0}", masterSkinID);
    CharacterStand::Place(car, GetObject(), kLayer);

    // A car on show has no weak points to shoot at, nor their marks on its paint.
    for (const Ref<Component>& part : car->GetComponentsInChildren<Component>(true)) {
        if (part->Type().IsA("CarPinpoint"))
            part->GetObject().SetActive(false);
    }
}
