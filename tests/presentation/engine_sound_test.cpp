#include "battle/sound/engine_sound_controller.h"

#include "battle/ai/track/car_path_runner.h"
#include "battle/ai/track/tracker.h"
#include "battle/units/cars/zanto_car.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_output.h"
#include "engine/scene/templates.h"
#include "support/frames.h"
#include "support/widget_fixture.h"

namespace {

/// The car content's engine, fitted to a car whose path runner goes at a speed that the test sets. The car itself
/// stands still, so that only its runner moves the sound.
class EngineSound : public WidgetTest {
protected:
    EngineSound()
    {
        car = SceneObject::Create("Car")->AddComponent<ZantoCar>();
        car->SetEnabled(false);
        const Ref<SceneObject> rig = SceneObject::Create("Rig");
        car->tracker = rig->AddComponent<Tracker>();
        car->tracker->runner = rig->AddComponent<CarPathRunner>();
        engine = engine::Templates::Instantiate("Sound")->GetComponent<EngineSoundController3>();
        engine->Init(car, kV8);
    }

    /// Runs long enough at that speed for the smoothing to settle.
    void RunAt(float metresPerSecond)
    {
        car->tracker->runner->velocity = {0, 0, metresPerSecond};
        RunFrames(60);
    }

    /// How often the engine's sound, as it is rendered, crosses zero in a second.
    double HeardCrossings() const
    {
        std::vector<engine::AudibleSound> heard;
        for (const engine::AudibleSound& sound : engine::AudioSource::Audible())
            if (sound.clip && sound.clip->Name() == engine->selectedData->engineSound.Name())
                heard.push_back(sound);
        EXPECT_EQ(heard.size(), 1u);
        const auto recorder = engine::SoundOutput::OpenRecorder();
        recorder->Play(heard);
        const std::vector<float> samples = recorder->Record(kListenSeconds);
        int crossings = 0;
        for (size_t i = 2; i < samples.size(); i += 2)
            crossings += (samples[i - 2] < 0) != (samples[i] < 0) ? 1 : 0;
        return crossings / kListenSeconds;
    }

    static constexpr uint32_t kV8 = 1;
    static constexpr float kListenSeconds = 1;

    Ref<ZantoCar> car;
    Ref<EngineSoundController3> engine;
};

} // namespace

TEST_F(EngineSound, TheEngineIsHeardHigherAsTheRunnerGoesFaster)
{
    // The pitch curve eases from .75 at a standstill to 1.7 at a squared speed of 300 or more; 10 m/s is a third of
    // the way, where it gives .75 + .95 × (3 × (1/3)² − 2 × (1/3)³) = .9963.
    struct Case {
        float speed;
        float pitch;
    };
    std::vector<double> rates;
    for (const auto [speed, pitch] : {Case{0, .75f}, Case{10, .9963f}, Case{25, 1.7f}}) {
        RunAt(speed);
        EXPECT_NEAR(engine->audio->pitch, pitch, 1e-3) << speed << " m/s";
        rates.push_back(HeardCrossings());
    }
    EXPECT_GT(rates[0], 20) << "the engine is heard at a standstill";
    EXPECT_NEAR(rates[1] / rates[0], .9963 / .75, 0.15) << "a third of the speed, heard";
    EXPECT_NEAR(rates[2] / rates[0], 1.7 / .75, 0.25) << "full speed, heard";
}
