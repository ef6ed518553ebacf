/*
 * A table keyed by action and surface is filled by hand or from authored rows, then asked for
 * particles and sounds. Several entries may share a key, in which case GetRandom picks one of
 * them, and adding never replaces what is there. CreateSound reports whether it played something
 * on the source it was given.
 */
#include "battle/effects/battle_particle_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synthesiser.h"
#include "engine/scene/templates.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using enum EFFECT_ACTION_TYPE;

class ParticleTable : public testing::Test {
protected:
    ParticleTable()
    {
        engine::Templates::Add(R"(<Templates>
            <Template name="Dust"><Object/></Template>
            <Template name="Smoke"><Object/></Template>
        </Templates>)");
        source = SceneObject::Create("Source")->AddComponent<engine::AudioSource>();
    }

    // The note serves both as the clip's name and as the music of its one voice, so clips made
    // from different notes can be told apart.
    static Shared<engine::SoundClip> Clip(const char* note)
    {
        engine::SoundScore score;
        engine::SoundVoice voice;
        voice.notes = note;
        score.voices.push_back(voice);
        return Make<engine::SoundClip>(note, score);
    }

    // Reached through Instance() rather than made by the fixture. The null check and the exact
    // counts below hold only if no other test's entries are in it.
    Ref<BattleParticleManager> table = BattleParticleManager::Instance();
    Ref<engine::AudioSource> source;
};

TEST_F(ParticleTable, LooksUpByActionAndSurfaceAndPicksAmongTheEntries)
{
    EXPECT_EQ(table->Get(FIRE_GUN, MATERIAL_TYPE::ROAD_DUST), nullptr) << "empty before anything is added";
    // The members are the particle, the looping clip and the start clip, in that order.
    const ParticleObject dust{engine::Templates::Find("Dust"), {}, {}};
    const ParticleObject smoke{engine::Templates::Find("Smoke"), {}, {}};
    table->Add(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST, dust);
    EXPECT_EQ(table->GetRandom(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST)->particle->name, "Dust") << "one entry, always";
    // Both halves of the key have to match: neither the other tyre action nor another surface
    // falls back to the entry just added.
    EXPECT_EQ(table->GetRandom(RUN_TIRE_B, MATERIAL_TYPE::ROAD_DUST), nullptr);
    EXPECT_EQ(table->GetRandom(RUN_TIRE_F, MATERIAL_TYPE::ROAD_SNOW), nullptr);

    table->Add(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST, smoke);
    std::set<std::string> seen;
    // If both entries are equally likely, 40 draws miss one of them about once in 550 billion
    // runs, so a failure here points to the choice and not to bad luck.
    for (int i = 0; i < 40; ++i)
        seen.insert(table->GetRandom(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST)->particle->name);
    EXPECT_EQ(seen, (std::set<std::string>{"Dust", "Smoke"}));

    table->Remove(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST, engine::Templates::Find("Dust"), {});
    EXPECT_EQ(table->Get(RUN_TIRE_F, MATERIAL_TYPE::ROAD_DUST)->objs.size(), 1u);
}

TEST_F(ParticleTable, ASoundPlaysItsStartClipElseItsLoopAndNothingForNoSurfaceOrNoClip)
{
    const auto start = Clip("C5");
    const auto loop = Clip("C3");
    table->Add(FIRE_GUN, MATERIAL_TYPE::METAL_IRON, ParticleObject{{}, loop, start});
    table->Add(FIRE_GUN, MATERIAL_TYPE::ROAD_DUST, ParticleObject{{}, loop, {}});
    // An entry with a particle but no clip: the key is found, yet there is nothing to play.
    table->Add(FIRE_GUN, MATERIAL_TYPE::GLASS_BOARD, ParticleObject{engine::Templates::Find("Dust"), {}, {}});

    struct Case {
        MATERIAL_TYPE material;
        bool played;
        Shared<engine::SoundClip> clip;
    };
    // METAL_IRON has both clips and ROAD_DUST only a loop, so both play. GLASS_BOARD has no clip,
    // and NONE and HUMAN_HEAD were never added, so those three stay silent.
    for (const Case& each : {Case{MATERIAL_TYPE::METAL_IRON, true, start}, Case{MATERIAL_TYPE::ROAD_DUST, true, loop},
                             Case{MATERIAL_TYPE::GLASS_BOARD, false, {}}, Case{MATERIAL_TYPE::NONE, false, {}},
                             Case{MATERIAL_TYPE::HUMAN_HEAD, false, {}}}) {
        // Without this the sound of the case before could still be playing and make a silent case
        // look played.
        source->Stop();
        EXPECT_EQ(table->CreateSound(FIRE_GUN, each.material, {}, {}, {}, {}, source), each.played)
            << EnumName(each.material);
        EXPECT_EQ(source->IsPlaying(), each.played) << EnumName(each.material);
    }
}

TEST_F(ParticleTable, EachPreparationAddsTheAuthoredRowsAgain)
{
    engine::Templates::Add(R"(<Templates><Template name="TestParticleData"><Object with="BattleParticleData">
        <Set field="particles_Editor.dataSet">
          <Item actionType="DRITF_TIRE_B" materialType="ROAD_ASPHALT" obj.particle="@Smoke"/>
          <Item actionType="FIRE_GUN" materialType="DEFAULT" obj.particle="@Dust"/>
        </Set></Object></Template></Templates>)");
    const auto rows = engine::Templates::Find("TestParticleData")->GetComponent<BattleParticleData>()->particles_Editor;
    table->ConvertTo(rows);
    // The second call adds the same rows again instead of replacing them, so each key goes from
    // one entry to two.
    table->ConvertTo(rows);
    EXPECT_EQ(table->Get(DRITF_TIRE_B, MATERIAL_TYPE::ROAD_ASPHALT)->objs.size(), 2u);
    EXPECT_EQ(table->Get(FIRE_GUN, MATERIAL_TYPE::DEFAULT)->objs.size(), 2u);

    // Sorting a copy leaves the rows as written. FIRE_GUN was written second and has to come out
    // first.
    ParticleDataSetForEditor sorted = rows;
    sorted.Sort();
    EXPECT_EQ(sorted.dataSet.front().actionType, FIRE_GUN);
}

} // namespace
