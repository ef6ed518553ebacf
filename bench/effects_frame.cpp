#include "bench/bench.h"

#include "battle/effects/battle_object_effects.h"
#include "battle/effects/battle_particle_manager.h"
#include "battle/effects/tire_effect.h"
#include "battle/units/cars/unit_car.h"
#include "battle/units/shooters/shooter.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "support/battle_players.h"
#include "support/gunners.h"

#include <stdexcept>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kGunners = 10;
/// An automatic rifle, which each gunner holds.
constexpr uint32_t kStitcher = 20101;
/// Five effects on each gunner: fifty in all.
constexpr const char* kEffects[] = {"SE_ShakenDaze", "SE_OverdriveHands", "SE_ShakenDaze", "SE_OverdriveHands",
                                    "SE_ShakenDaze"};
constexpr int kCars = 2;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;

/// Ten gunners, then five status-effect looks on each at its head and hand, and two cars whose four tyres run on
/// asphalt, the second car drifting all the while.
struct EffectsField {
    /// The gunners alone, in the duel.
    EffectsField()
    {
        BattlePlayers::OpenBattle(BattleState::Duel);
        for (int i = 0; i < kGunners; ++i) {
            const Ref<Shooter> gunner = gunners::MakeGunner({kStitcher}, i + 1);
            const int row = i / 5;
            gunner->GetObject().SetPosition({float(i % 5) * 2, 0, 5 + float(row) * 2});
            crew.push_back(gunner);
        }
        WarmUp();
    }

    /// Their looks and the cars' tyres.
    void ShowEffects()
    {
        size_t live = 0;
        for (const Ref<Shooter>& gunner : crew) {
            const Ref<BattleObjectEffectSet> set = SceneObject::Create("Looks", Ref<SceneObject>{gunner->GetObject()})
                                                       ->AddComponent<BattleObjectEffectSet>();
            set->SetActor(gunner);
            for (const char* name : kEffects)
                set->Add(name);
            for (const Ref<BattleObjectEffect>& effect : set->effects)
                live += effect->UpdateEffects().size();
        }
        BattleParticleManager::Instance()->Prepare();
        Templates::Add(R"(<Templates>
            <Fragment name="BenchWheel" front="true">
              <Object with="TireEffect" frontTire="$front"><Cylinder radius=".4" length=".2" axis="X"/></Object>
            </Fragment>
            <Template name="BenchCar"><Object with="UnitCar AudioSource">
              <BenchWheel position="-.8 .4 1.3"/><BenchWheel position=".8 .4 1.3"/>
              <BenchWheel front="false" position="-.8 .4 -1.3"/><BenchWheel front="false" position=".8 .4 -1.3"/>
            </Object></Template>
          </Templates>)");
        for (int i = 0; i < kCars; ++i) {
            const Ref<SceneObject> car = Templates::Instantiate("BenchCar");
            car->SetPosition({float(i) * 4, 0, -6});
            car->GetComponent<UnitCar>()->groundMaterial = MATERIAL_TYPE::ROAD_ASPHALT;
            for (const Ref<TireEffect>& tire : car->GetComponentsInChildren<TireEffect>()) {
                tire->Owner = car->GetComponent<UnitCar>();
                tires.push_back(tire);
            }
        }
        WarmUp();
        // A figure of effects that do not show would measure nothing.
        if (live != kGunners * std::size(kEffects) || tires.size() != size_t{kCars} * 4)
            throw std::runtime_error("the effects-frame bench shows " + std::to_string(live) + " effects and " +
                                     std::to_string(tires.size()) + " tyres");
        for (const Ref<TireEffect>& tire : tires) {
            if (!tire->runEff_.nowEff)
                throw std::runtime_error("a tyre of the effects-frame bench throws nothing up");
        }
    }

    /// Allocations in the measured frames.
    size_t Measure()
    {
        const size_t before = bench::Allocations();
        for (int i = 0; i < kMeasuredFrames; ++i)
            Step();
        return bench::Allocations() - before;
    }

private:
    void WarmUp()
    {
        for (int i = 0; i < kWarmUpFrames; ++i)
            Step();
    }

    void Step()
    {
        for (size_t i = tires.size() / 2; i < tires.size(); ++i)
            tires[i]->Drift();
        World::Step(kFrame);
    }

    std::vector<Ref<Shooter>> crew;
    std::vector<Ref<TireEffect>> tires;
};

} // namespace

/// Allocations per frame that fifty status-effect looks on gunners and eight tyres, four of them drifting, add to the
/// frame of the gunners alone: none.
BENCH("effects-frame")
{
    EffectsField field;
    const size_t without = field.Measure();
    field.ShowEffects();
    const size_t with = field.Measure();
    return (static_cast<double>(with) - static_cast<double>(without)) / kMeasuredFrames;
}
