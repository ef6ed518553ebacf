/*
 * Drives one wheel of a test car over changing ground and through drifts, and checks the
 * particles, the skid trail and the sound it picks. The fixture fills the shared particle table
 * with an entry for each action and ground, then makes a car whose wheel looks its effects up
 * there by the car's ground material. The wheel takes up a change of ground or drift when frames
 * run, so the cases change the state first and then step. The car's one audio source plays both
 * rolling and skidding sounds.
 */
#include "battle/effects/tire_effect.h"

#include "battle/units/cars/unit_car.h"
#include "core/object_pool.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synthesiser.h"
#include "engine/scene/templates.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

using enum EFFECT_ACTION_TYPE;

class Tires : public testing::Test {
protected:
    Tires()
    {
        // The wheel's centre is at height .4 and its radius is .4, so its contact point lies at .4
        // - .4 = 0.
        engine::Templates::Add(R"(<Templates>
            <Template name="TestAsphalt"><Object><ParticleSystem rate="10"/></Object></Template>
            <Template name="TestDust"><Object><ParticleSystem rate="10"/></Object></Template>
            <Template name="TestSmoke"><Object><ParticleSystem rate="10"/></Object></Template>
            <Template name="TestSkid"><Object/></Template>
            <Template name="TestCar"><Object with="UnitCar AudioSource">
              <Object name="Wheel" with="TireEffect" frontTire="true" driftTrailEffTemplate="@TestSkid"
                      position="0 .4 1"><Cylinder radius=".4" length=".2" axis="X"/></Object>
            </Object></Template>
        </Templates>)");
        const Ref<BattleParticleManager> table = BattleParticleManager::Instance();
        table->Add(RUN_TIRE_F, MATERIAL_TYPE::ROAD_ASPHALT, {engine::Templates::Find("TestAsphalt"), Clip("Roll"), {}});
        // Dust gets particles but no clip, and no drift entry at all, so that the cases can see
        // what a missing entry leads to.
        table->Add(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST, {engine::Templates::Find("TestDust"), {}, {}});
        table->Add(DRITF_TIRE_F, MATERIAL_TYPE::ROAD_ASPHALT,
                   {engine::Templates::Find("TestSmoke"), Clip("SkidLoop"), Clip("SkidStart", .25f)});
        const Ref<SceneObject> object = engine::Templates::Instantiate("TestCar");
        car = object->GetComponent<UnitCar>();
        tire = object->GetComponentInChildren<TireEffect>();
        tire->Owner = car;
        sound = object->GetComponent<engine::AudioSource>();
        car->groundMaterial = MATERIAL_TYPE::ROAD_ASPHALT;
        RunFrames(2);
    }

    // The clip's length is set through the score's beats; the name is what the checks tell clips
    // apart by.
    static Shared<engine::SoundClip> Clip(const char* name, float seconds = 1)
    {
        engine::SoundScore score;
        score.beats = seconds;
        score.voices.emplace_back();
        return Make<engine::SoundClip>(name, score);
    }

    // Gives an empty name when the source has no clip, so that a comparison fails instead of the
    // test crashing.
    std::string Clip() const { return sound->clip ? sound->clip->Name() : ""; }

    Ref<UnitCar> car;
    Ref<TireEffect> tire;
    Ref<engine::AudioSource> sound;
};

TEST_F(Tires, AChangeOfGroundSwitchesBetweenTheInstancesMadeFirst)
{
    ASSERT_TRUE(tire->runEff_.nowEff);
    EXPECT_EQ(tire->runEff_.nowEff->particle->name, "TestAsphalt");
    EXPECT_NEAR(tire->ContactPoint().y, 0, 1e-4) << "the wheel's foot, half its height below it";
    EXPECT_EQ(Clip(), "Roll");
    EXPECT_TRUE(sound->loop);

    car->groundMaterial = MATERIAL_TYPE::ROAD_DUST;
    RunFrames(2);
    EXPECT_EQ(tire->runEff_.nowEff->particle->name, "TestDust");
    EXPECT_FALSE(sound->IsPlaying()) << "dust has no rolling sound";
    // The asphalt instance is looked up while dust is in use, which shows that it is kept; the
    // comparison of pointers below shows that the same one comes back.
    const Ref<SceneObject> asphalt = tire->runEff_.effs.at("TestAsphalt")->particle;

    car->groundMaterial = MATERIAL_TYPE::ROAD_ASPHALT;
    RunFrames(2);
    EXPECT_EQ(tire->runEff_.effs.size(), 2u) << "no new instances";
    EXPECT_EQ(tire->runEff_.nowEff->particle.Get(), asphalt.Get());
    EXPECT_EQ(tire->driftSmokeEff_.effs.size(), 1u) << "dust has no drift smoke, so none was made for it";

    car->groundMaterial = MATERIAL_TYPE::NONE;
    RunFrames(2);
    EXPECT_EQ(tire->groundMaterialTypeOld, MATERIAL_TYPE::ROAD_ASPHALT) << "no ground changes nothing";
}

TEST_F(Tires, DriftEffectsOutliveTheLastDriftByHalfASecondAndTheSkidLoopsAfterItsStart)
{
    tire->Drift();
    RunFrames(1);
    EXPECT_EQ(Clip(), "SkidStart");
    EXPECT_FALSE(sound->loop);
    // A drift lasts only as long as Drift is called again, so it is repeated before each frame,
    // long enough for the quarter-second start clip to run out.
    for (int frame = 0; frame < 17; ++frame) {
        tire->Drift();
        RunFrames(1);
    }
    ASSERT_TRUE(tire->driftTrailEff);
    // The wheel lets go of its own reference when the trail ends, so this one is kept to see that
    // the trail went back to its pool.
    const Ref<zqObjectPoolElement> trail = tire->driftTrailEff;
    RunSeconds(.4);
    EXPECT_TRUE(tire->driftTrailEff) << "the trail stays half a second";
    EXPECT_EQ(Clip(), "SkidLoop") << "the start clip over, the loop goes on";
    EXPECT_TRUE(sound->loop);
    // Together with the .4 s before, this makes .6 s since the last Drift, past the half second
    // that the effects stay.
    RunSeconds(.2);
    EXPECT_FALSE(tire->driftTrailEff);
    EXPECT_FALSE(trail->spawnedFromPool);
    EXPECT_FALSE(tire->driftSmokeEff_.nowEff->particle->IsActiveSelf());

    tire->Drift();
    RunFrames(1);
    // DriftEnd cuts that half second short: two frames are enough here for the trail to go.
    tire->DriftEnd();
    RunFrames(2);
    EXPECT_FALSE(tire->driftTrailEff) << "a drift's end takes the trail at the next step";
}

} // namespace
