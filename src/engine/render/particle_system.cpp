/*
 * Spawns, moves and draws particles whose positions are in world space. On each frame that a
 * system plays, _Advance moves and drops the old particles, then works out how many new ones are
 * due and hands that number to Emit. Submit rebuilds one mesh from those left, a quad for each.
 * Play, Stop, Clear and Simulate reach the systems below too, while activation and frames act on
 * one system alone. _Restart begins a run: it makes the burst due and forgets the object's last
 * position.
 */
#include "engine/render/particle_system.h"

#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_backend.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Apart from the game's, so that adding an effect never changes what happens in a replay.
Global<RandomStream> chance;

float Within(Vec2 range)
{
    return chance->Range(range.x, range.y);
}

Vec3 WithinCone(float degrees)
{
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding them at its middle. At 180 degrees the cosine runs from -1 to 1, the whole sphere;
    // at 0 only straight ahead is left.
    const float along = Within({std::cos(glm::radians(degrees)), 1});
    const float around = glm::radians(Within({0, 360}));
    // The clamp keeps rounding from putting a negative number under the root.
    const float aside = std::sqrt(Clamp01(1 - along * along));
    return {aside * std::cos(around), aside * std::sin(around), along};
}

} // namespace

ENGINE_REGISTER(ParticleSystem, Play, Stop)

void ParticleSystem::Play()
{
    for (const Ref<ParticleSystem>& system : _Family()) {
        system->_paused = false;
        // A system that is still emitting keeps its time and its burst, so this resumes a paused
        // one where it was.
        if (!system->_emitting)
            system->_Restart();
    }
}

void ParticleSystem::Stop()
{
    for (const Ref<ParticleSystem>& system : _Family())
        system->_emitting = system->_paused = false;
}

void ParticleSystem::Clear()
{
    for (const Ref<ParticleSystem>& system : _Family())
        system->_particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool restart)
{
    constexpr float kLongestStep = 0.05f;
    // Cuts the time into equal steps of at most kLongestStep: 0.12 seconds make three of 0.04.
    // Zero seconds still make one step, which lets a burst that is due come out.
    const int steps = std::max(CeilToInt(seconds / kLongestStep), 1);
    for (const Ref<ParticleSystem>& system : _Family()) {
        if (restart) {
            system->_particles.clear();
            system->_Restart();
        }
        // Makes IsPlaying false, which keeps OnFrame from advancing the system as well until Play
        // or Stop lifts it.
        system->_paused = true;
        for (int step = 0; step < steps; ++step)
            system->_Advance(seconds / static_cast<float>(steps));
    }
}

bool ParticleSystem::IsAlive()
{
    return std::ranges::any_of(_Family(),
                               [](const auto& system) { return system->_emitting || !system->_particles.empty(); });
}

void ParticleSystem::OnCreate()
{
    // Made ahead, as the system is made or pooled, so that its first emission in play allocates nothing.
    _particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Emit(int count)
{
    // Asked at every frame of a system that plays, mostly for none.
    if (count <= 0 || std::ssize(_particles) >= maxParticles)
        return;
    // Particles come and go every frame: room for as many as the system may hold is made once, not as they peak.
    _particles.reserve(static_cast<size_t>(maxParticles));
    const Mat4 toWorld = GetObject().LocalToWorld();
    // The length of the x axis stands for the whole scale, so a particle's size follows x alone on
    // an unevenly scaled object.
    const float scale = glm::length(Vec3{toWorld[0]});
    for (; count > 0 && std::ssize(_particles) < maxParticles; --count) {
        const Vec3 start = area * (Vec3{chance->Value(), chance->Value(), chance->Value()} - 0.5f);
        const Vec3 direction = WithinCone(spread);
        const float life = Within(lifetime);
        // The 0 in w leaves out the object's position but lets its rotation and scale act on the
        // throw. _velocity is already in world space, so it is added afterwards.
        const Vec3 thrown = Vec3{toWorld * Vec4{direction * Within(speed), 0}} + _velocity * inheritVelocity;
        _particles.push_back({Vec3{toWorld * Vec4{start, 1}}, thrown, Within(size) * scale, life, life});
    }
}

float ParticleSystem::SizeOf(const Particle& particle) const
{
    return particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(particle.Age()));
}

Color ParticleSystem::ColorOf(const Particle& particle) const
{
    const Vec4 tint =
        colorOverLife.keys.empty() ? Vec4{1, 1, 1, 1 - particle.Age()} : colorOverLife.Sample(particle.Age());
    return {tint.r, tint.g, tint.b, tint.a};
}

void ParticleSystem::Submit(const Camera& camera, std::vector<DrawItem>& items)
{
    if (_particles.empty())
        return;
    if (!texture)
        texture = SoftDot();
    transparent = true;

    static const Quat faceUp = glm::angleAxis(glm::radians(90.0f), Vec3{1, 0, 0});
    const Quat facing = flat ? faceUp : camera.GetObject().Rotation();
    _mesh.Clear();
    for (const Particle& particle : _particles) {
        const float width = SizeOf(particle);
        const Pixel tint = ToPixel(ColorOf(particle));
        // The top row comes first, since v runs downwards: uv (0, 0) gives the offset (-0.5, 0.5).
        for (const Vec2& uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
            const Vec3 corner = facing * Vec3{uv.x - 0.5f, 0.5f - uv.y, 0} * width;
            _mesh.AddVertex({particle.position + corner, facing * -kForward, uv, tint});
        }
        _mesh.JoinGrid(2, 2);
    }
    // The corners are already in the world, hence the identity.
    items.push_back(Item(_mesh, Mat4{1}));
}

void ParticleSystem::OnActivate()
{
    Renderer::OnActivate();
    if (playOnActivate)
        _Restart();
}

void ParticleSystem::OnDeactivate()
{
    Renderer::OnDeactivate();
    _particles.clear();
    _emitting = _paused = false;
}

void ParticleSystem::OnFrame()
{
    if (IsPlaying())
        _Advance(Time::Delta());
}

void ParticleSystem::_Restart()
{
    _emitting = _burstDue = true;
    _time = _owed = 0;
    _lastPosition.reset();
    _velocity = {};
}

void ParticleSystem::_Advance(float seconds)
{
    // An exponential slows by the same factor however the time is cut: two half steps multiply to
    // one whole step.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : _particles) {
        particle.velocity = (particle.velocity + acceleration * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.remaining -= seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.remaining <= 0; });
    // After Stop the particles above still move and age, but nothing new is counted.
    if (!_emitting)
        return;

    const Vec3 here = GetObject().Position();
    // The first step of a run has no earlier position and leaves the velocity at zero, so a jump
    // made between runs throws nothing.
    if (_lastPosition && seconds > 0)
        _velocity = (here - *_lastPosition) / seconds;
    _lastPosition = here;

    // The fraction is carried over: at a rate of 10 and steps of 0.25 seconds, 2.5 are owed, 2
    // come out, and the next step owes 3. What Emit turns away at maxParticles is not owed again.
    _owed += rate * seconds;
    const int due = FloorToInt(_owed);
    _owed -= static_cast<float>(due);
    Emit(due + (std::exchange(_burstDue, false) ? burst : 0));

    _time += seconds;
    // A looping system has its next burst at the following step; one that does not loop stops
    // emitting here.
    if (_time >= duration) {
        _time = 0;
        _emitting = _burstDue = loop;
    }
}

} // namespace engine
