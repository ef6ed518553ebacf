#include "battle/effects/battle_particle_manager.h"
#include "battle/effects/tire_effect.h"
#include "battle/units/cars/zanto_car.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_output.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/widget_fixture.h"

#include <set>

namespace {

/// A car of the car content on a road, its tyres taking what they throw up and sound like from the battle's table.
class CarTyres : public WidgetTest {
protected:
    CarTyres()
    {
        BattleParticleManager::Instance()->Prepare();
        van = engine::Templates::Instantiate("Car_Mastiff_Army")->GetComponent<ZantoCar>();
        tyres = van->GetObject().GetComponentsInChildren<TireEffect>();
        for (const Ref<TireEffect>& tyre : tyres)
            tyre->Owner = van;
    }

    /// What the tyres throw up on the road they are on, and what is heard of them.
    void DriveOn(MATERIAL_TYPE road, const std::string& spray, const std::string& sound)
    {
        van->groundMaterial = road;
        RunFrames(3);
        for (const Ref<TireEffect>& tyre : tyres) {
            ASSERT_TRUE(tyre->runEff_.nowEff) << EnumName(road);
            EXPECT_EQ(tyre->runEff_.nowEff->particle->name, spray) << tyre->GetObject().name;
        }
        std::set<std::string> heard;
        for (const engine::AudibleSound& playing : engine::AudioSource::Audible())
            heard.insert(playing.clip->Name());
        EXPECT_TRUE(heard.contains(sound)) << EnumName(road);
    }

    Ref<ZantoCar> van;
    std::vector<Ref<TireEffect>> tyres;
};

} // namespace

TEST_F(CarTyres, TheWheelsOnTheRoadThrowUpAndSoundLikeTheRoadUnderThemAndTheSpareDoesNot)
{
    EXPECT_EQ(tyres.size(), 4u) << "the spare on the van's back is not on the road";
    DriveOn(MATERIAL_TYPE::ROAD_ASPHALT, "Fx_Tire_Asphalt", "Tire_Roll_Asphalt");
    DriveOn(MATERIAL_TYPE::ROAD_DUST, "Fx_Tire_Dust", "Tire_Roll_Dust");
    DriveOn(MATERIAL_TYPE::ROAD_ASPHALT, "Fx_Tire_Asphalt", "Tire_Roll_Asphalt");
}
