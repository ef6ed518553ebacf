/*
 * Checks how the character stand and the car stand fill themselves from the player's profile.
 * SelectSampleCrew writes the chosen character and car, ShowStands builds both stands and runs a
 * frame, and the tests then look at the models created. The stands can load when shown, on the
 * event that the profile has loaded, or when asked directly. Repeated requests must keep the model
 * already there.
 */
#include "core/radio_station.h"
#include "engine/scene/world.h"
#include "lobby/crew/stands/car_stand.h"
#include "lobby/crew/stands/character_stand.h"
#include "net/web/local_user_data.h"
#include "net/web/records/car_records.h"
#include "net/web/records/character_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

namespace {

using MasterData::WAS_CarInfo;
using MasterData::WASObject_CharacterInfo;

class Stands : public WidgetTest {
protected:
    Stands() { LoadSampleMasterData(); }

    // The attributes go to the character stand alone; the car stand is the same in every test.
    void ShowStands(std::string_view characterAttributes = "")
    {
        Show(engine::Format(R"(<CharacterStand name="MyCharacterStand" {0}/><CarStand name="MyCarStand"/>)",
                            characterAttributes));
        player.Step();
    }

    Ref<CharacterStand> Character() { return Get<CharacterStand>("MyCharacterStand"); }
    Ref<CarStand> Car() { return Get<CarStand>("MyCarStand"); }

    // Fills only the selected character and car, not the lists of owned ones. Called before
    // ShowStands, the stands find the crew at once; called after it, they need the event to learn
    // of it.
    static void SelectSampleCrew()
    {
        auto& user = *LocalUserData::Instance();
        auto vera = Make<WASObject_CharacterInfo>();
        vera->character_master_id = 1;
        vera->character_level = 1;
        vera->head_costume_master_id = 101;
        vera->body_costume_master_id = 111;
        user.selectedShooter = vera;
        auto bulldog = Make<WAS_CarInfo>();
        bulldog->car_master_id = 1;
        bulldog->car_skin_master_id = 101;
        user.selectedCar = bulldog;
        user.Loaded = true;
    }
};

TEST_F(Stands, PutThePlayersCharacterAndCarInTheHideoutOnce)
{
    SelectSampleCrew();
    ShowStands();
    // Kept so that the end of the test can compare the object itself: a model built again would
    // look the same but be another object.
    const Ref<SceneObject> model = Character()->characterModel;
    ASSERT_TRUE(model);
    EXPECT_TRUE(Character()->isLoaded);
    EXPECT_EQ(model->Parent().Get(), &Character()->GetObject());
    EXPECT_EQ(model->layer, engine::Layer{CharacterStand::kLayer});

    Car()->SetMyCar();
    const Ref<SceneObject> car = Car()->car;
    ASSERT_TRUE(car);
    EXPECT_EQ(Car()->masterSkinID, 101u);
    EXPECT_EQ(car->layer, engine::Layer{CarStand::kLayer});
    // A car on show bears no marks of the weak spots that a battle car is shot at.
    for (const char* spot : {"Pinpoint_F", "Pinpoint_B"}) {
        const Ref<SceneObject> mark = car->FindDescendant(spot);
        ASSERT_TRUE(mark) << spot;
        EXPECT_FALSE(mark->IsActive()) << spot;
    }

    // Asked again, nothing is rebuilt.
    Character()->OnStart();
    // Both ways of asking are tried, for the chosen car and for skin 101 by its ID, as they name
    // the same skin.
    Car()->SetMyCar();
    Car()->SetCar(101);
    EXPECT_EQ(Character()->characterModel, model);
    EXPECT_EQ(Car()->car, car);
}

TEST_F(Stands, StayEmptyWithoutAChosenCharacterOrCarAndLoadLater)
{
    // The profile counts as loaded but names no character or car, so the stands are empty for want
    // of a choice and not because they still wait for data.
    LocalUserData::Instance()->Loaded = true;
    ShowStands();
    Car()->SetMyCar();
    EXPECT_FALSE(Character()->characterModel);
    EXPECT_FALSE(Character()->isLoaded);
    EXPECT_FALSE(Car()->car);
    EXPECT_FALSE(Car()->loaded);

    // Once the profile names them, the event that it has loaded fills the stands.
    SelectSampleCrew();
    RadioStation::UserDataLoaded();
    EXPECT_TRUE(Character()->characterModel);
    EXPECT_TRUE(Car()->car);
}

TEST_F(Stands, AStandLeftToItsScreenWaitsForOne)
{
    SelectSampleCrew();
    // The crew is already selected, so manualLoad alone keeps the stand empty.
    ShowStands(R"(manualLoad="true")");
    EXPECT_FALSE(Character()->characterModel);

    // Asking for a character directly fills the stand even so. Character 2 is not the selected
    // one, which shows that the arguments decide and not the profile.
    Character()->SetCostumeCharacter(2, 201, 212);
    ASSERT_TRUE(Character()->characterModel);
    EXPECT_EQ(Character()->masterID, 2u);
    EXPECT_FALSE(Character()->characterInfo) << "a preview is of no owned record";
}

TEST_F(Stands, AFailedCarIsRememberedSoThatAskingAgainDoesNothing)
{
    ShowStands();
    // The ID is kept although no car was made. That is how the second call can tell that 999 was
    // already tried.
    Car()->SetCar(999);
    EXPECT_FALSE(Car()->car);
    EXPECT_EQ(Car()->masterSkinID, 999u);
    // Taking the errors also empties the log, so the check after the second call sees only what
    // that call added.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Invalid MasterCarSkin 999")));
    Car()->SetCar(999);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << "the same failure is not repeated";
}

} // namespace
