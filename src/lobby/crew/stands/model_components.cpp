/*
 * Holds two independent helpers for character models. On creation the first turns a table of frame
 * ranges into named clips of the animator's main take and starts one of them. The second gathers
 * candidate meshes by name when created, then counts time each frame and, once the interval has
 * passed, gives the body and hair a new look.
 */
#include "lobby/crew/stands/model_components.h"

#include "core/debug.h"
#include "engine/anim/animator.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"

ENGINE_REGISTER(AnimationSetter)
ENGINE_REGISTER(TempMeshChanger)

namespace {

// Has to match a name in `kCuts`, since the clip is played by it; its range there, frames 5240 to
// 5300, is two seconds long.
constexpr std::string_view kFirstPlayed = "DriverBackShotLoop";

// clang-format off
constexpr AnimationSetter::Cut kCuts[] = {
    {"LobbyIdle", 100, 145}, {"LobbyIdleLookAround", 200, 305}, {"LobbyIdleShoulder", 340, 432},
    {"LobbyCloth", 490, 590}, {"RifleIdle", 650, 700}, {"RifleReload", 750, 810}, {"DamageBig", 830, 865},
    {"DamageSmall", 880, 890}, {"RifleShot", 900, 904}, {"PistolIdle", 1000, 1050}, {"PistolReload", 1100, 1160},
    {"PistolShot", 1200, 1205}, {"RevolverReload", 1300, 1360}, {"ShotGunIdle", 1500, 1550},
    {"ShotGunReload", 1600, 1678}, {"ShotGunShot", 1700, 1715}, {"SawedOffReload", 1800, 1860},
    {"StenIdle", 2000, 2050}, {"StenReload", 2150, 2225}, {"StenShot", 2230, 2234}, {"GrenadeShot", 2300, 2330},
    {"ProtectaIdle", 2500, 2550}, {"ProtectaShot", 2600, 2618}, {"ProtectaReload", 2700, 2760},
    {"Ak47sIdle", 3000, 3050}, {"Ak47sShot", 3100, 3104}, {"Ak47sReload", 3200, 3260},
    {"RifleHideIdle", 3400, 3430}, {"PistolHideIdle", 3600, 3630}, {"ShotGunHideIdle", 3800, 3830},
    {"StenHideIdle", 4000, 4030}, {"GrenadeHideIdle", 4200, 4230}, {"ProtectaHideIdle", 4400, 4430},
    {"Ak47sHideIdle", 4600, 4630}, {"Lose", 4800, 4915}, {"FacialNormal", 5000, 5030}, {"FacialHard", 5050, 5080},
    {"HairPose", 5100, 5101}, {"HairIdle", 5150, 5180}, {"DriverBackShotStart", 5200, 5240},
    {"DriverBackShotLoop", 5240, 5300}, {"DriverBackShotEnd", 5300, 5340}, {"DriverFrontShotStart", 5370, 5410},
    {"DriverFrontShotLoop", 5410, 5470}, {"DriverFrontShotEnd", 5470, 5510}, {"DriverIdle", 5600, 5660},
    {"DriverDamageBig", 5800, 5835}, {"DriverDamageSmall", 5850, 5860}, {"DriverDamageFBig", 5900, 5935},
    {"DriverDamageFSmall", 5950, 5960},
};
// clang-format on

float Seconds(int frame)
{
    // Frame 100 gives 3.33 s and frame 145 gives 4.83 s, so "LobbyIdle" lasts 1.5 s.
    return static_cast<float>(frame) / AnimationSetter::kFramesPerSecond;
}

/// Gives `target` the shape and paint of `source`, leaving it where it is.
void TakeLook(engine::MeshRenderer& target, engine::MeshRenderer& source)
{
    target.SetMesh(source.GetMesh());
    target.GetMaterial() = source.GetMaterial();
}

/// Any of them, or nothing when there are none.
Ref<engine::MeshRenderer> PickOne(const std::vector<Ref<engine::MeshRenderer>>& candidates)
{
    if (candidates.empty())
        return {};
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

} // namespace

std::span<const AnimationSetter::Cut> AnimationSetter::Cuts()
{
    return kCuts;
}

void AnimationSetter::OnCreate()
{
    // The name is read before any clip is added, and each cut refers to the take by it; without
    // one there is nothing to cut or play.
    const std::string take{animation->MainState()};
    if (take.empty())
        return Debug::LogErrorFormat("AnimationSetter - {0} has no take to cut", GetObject().name);
    // Each cut gets one frame more, in which it goes back to its first pose, so that it loops without a jump.
    for (const Cut& cut : kCuts)
        animation->AddClip(take, std::string{cut.name}, Seconds(cut.first), Seconds(cut.last), Seconds(1));
    animation->Play(kFirstPlayed);
}

void TempMeshChanger::OnCreate()
{
    for (const Ref<engine::MeshRenderer>& mesh : GetObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = mesh->GetObject().name;
        // The match is case-sensitive and "Body" is tried first, so a mesh named "BodyHair" counts
        // as a body; a name with neither word is left out.
        if (name.find("Body") != std::string::npos)
            bodys.push_back(mesh);
        else if (name.find("Hair") != std::string::npos)
            hairs.push_back(mesh);
    }
}

void TempMeshChanger::OnFrame()
{
    time += engine::Time::Delta();
    if (time < kInterval)
        return;
    if (const auto picked = PickOne(bodys))
        TakeLook(*body, *picked);
    if (const auto picked = PickOne(hairs))
        TakeLook(*hair, *picked);
    // The fixed sources come after the random picks and so win over them. Body and hair are
    // settled separately, so one can be fixed while the other still varies.
    if (srcBody)
        TakeLook(*body, *srcBody);
    if (srcHair)
        TakeLook(*hair, *srcHair);
    // Starts again from zero instead of carrying the excess: at 5.02 s the 0.02 s is dropped.
    time = 0;
}
