#include "battle/effects/tire_effect.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/units/cars/zanto_car.h"
#include "engine/audio/audio_source.h"
#include "engine/render/primitives.h"
#include "engine/scene/world.h"
#include "sandbox/battle/battle_server.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <gmock/gmock.h>

namespace {

constexpr uint32_t kHarborDuel = 1; ///< The harbour, whose warehouses have neon signs.
constexpr uint32_t kDesertDuel = 3; ///< The desert highway, where sand has blown across the road.

/// What one of the player's tyres throws up now, or nothing.
std::string Spray(const TireEffect& tyre)
{
    return tyre.runEff_.nowEff && tyre.runEff_.nowEff->particle ? tyre.runEff_.nowEff->particle->name : "";
}

/// What the tyre sounds like now, or nothing.
std::string Sound(const TireEffect& tyre)
{
    const Ref<engine::AudioSource> source = tyre.audioSource;
    return source->IsPlaying() && source->clip ? source->clip->Name() : "";
}

/// A duel against the computer on one of the battle maps.
class RoadsJourney : public RecordedJourney {
protected:
    void OnMap(uint32_t map) { sandbox.Find<sandbox::BattleServer>().forcedMap = map; }

    void TearDown() override
    {
        player.afterFrame = nullptr;
        Journey::TearDown();
    }
};

} // namespace

TEST_F(RoadsJourney, TheTyresThrowUpAndSoundLikeDustOverTheSandAndLikeAsphaltPastIt)
{
    OnMap(kDesertDuel);
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    const Ref<ZantoCar> car = BattlePlayerManager::Instance()->GetUserPlayer()->GetCar();
    ASSERT_FALSE(car->tires.empty());
    const Ref<TireEffect> tyre = car->tires.front();

    std::vector<std::string> sprays;
    player.afterFrame = [&](double) {
        const std::string now = Spray(*tyre);
        if (!now.empty() && (sprays.empty() || sprays.back() != now))
            sprays.push_back(now);
    };
    // A drifting tyre sounds its skid, so each surface is heard while the car runs straight.
    player.WaitUntil([&] { return Spray(*tyre) == "Fx_Tire_Dust" && !tyre->_isDrift; }, "the tyres on the sand", 60);
    EXPECT_EQ(car->groundMaterial, ZANTO::MATERIAL_TYPE::ROAD_DUST);
    EXPECT_EQ(Sound(*tyre), "Tire_Roll_Dust");
    // Well into the sand, which then lies behind the car as well as under it.
    player.Wait(1.5f);
    ASSERT_EQ(Spray(*tyre), "Fx_Tire_Dust");
    player.Look("roads-sand-drift");

    player.WaitUntil([&] { return Spray(*tyre) == "Fx_Tire_Asphalt" && !tyre->_isDrift; },
                     "the tyres back on the asphalt", 30);
    EXPECT_EQ(car->groundMaterial, ZANTO::MATERIAL_TYPE::ROAD_ASPHALT);
    EXPECT_EQ(Sound(*tyre), "Tire_Roll_Asphalt");
    EXPECT_THAT(sprays, testing::ElementsAre("Fx_Tire_Asphalt", "Fx_Tire_Dust", "Fx_Tire_Asphalt"));
}

TEST_F(RoadsJourney, AWarehousesNeonSignGoesOutAndComesBackInItsOwnLitLook)
{
    OnMap(kHarborDuel);
    player.EnterLobby();
    StartBattleAgainstTheComputer(player);
    const Ref<SceneObject> sign = engine::World::Find("Sign");
    ASSERT_TRUE(sign);
    const Ref<engine::Block> tube = sign->Find("Tube")->GetComponent<engine::Block>();
    const engine::Material lit = tube->GetMaterial();
    const engine::Material dead = sign->Find("DeadTube")->GetComponent<engine::Block>()->GetMaterial();
    const Ref<SceneObject> glow = sign->Find("Glow");

    player.WaitUntil([&] { return tube->color == dead.color; }, "the tube going out", 8);
    EXPECT_EQ(tube->shading, dead.shading);
    EXPECT_FALSE(glow->IsActive());
    player.WaitUntil([&] { return tube->color == lit.color && glow->IsActive(); }, "the tube lit again", 2);
    EXPECT_EQ(tube->shading, engine::Shading::Unlit);
}
