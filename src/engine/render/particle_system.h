#pragma once

#include "engine/anim/curve.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <optional>

namespace engine {

/// Positions are in the world.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float size = 0;
    float lifetime = 0;
    float remaining = 0;

    /// From 0 to 1.
    float Age() const { return 1 - Fraction(remaining, lifetime); }
};

/// Throws out soft dots (or its texture) along its object's forward axis. A pair of numbers is a random range.
/// Play, Stop, Clear, Simulate and IsAlive cover the systems on the object's descendants too.
class ParticleSystem : public Renderer {
public:
    ParticleSystem() { shading = Shading::Additive; }

    void Play();
    /// Stops emitting; the particles live out their time.
    void Stop();
    void Clear();
    /// Advances by hand and leaves the system paused, so that the caller keeps its time.
    void Simulate(float seconds, bool restart);
    void Emit(int count);

    bool IsPlaying() const { return !_paused && (_emitting || !_particles.empty()); }
    bool IsAlive();
    std::span<Particle> Particles() { return _particles; }
    /// As it looks at its age. The system's `color` comes on top.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    void Submit(const Camera& camera, std::vector<DrawItem>& items) override;

    bool playOnActivate = true;
    bool loop = true;
    float duration = 1;
    /// Particles a second, and particles at once at the start of each run.
    float rate = 0;
    int burst = 0;
    int maxParticles = 200;
    Vec2 lifetime{1, 1};
    Vec2 speed{1, 1};
    Vec2 size{0.1f, 0.1f};
    /// Degrees off the forward axis; 180 is every way.
    float spread = 20;
    /// The box that particles start in.
    Vec3 area;
    Vec3 acceleration;
    float drag = 0;
    /// The share of its object's own motion that each particle is thrown with: smoke from a moving car goes along
    /// with the car at 1 and is left standing where it came out at 0.
    float inheritVelocity = 0;
    /// Over a particle's life from 0 to 1. By default the size stays and the colour fades.
    Curve sizeOverLife;
    Curve colorOverLife;
    /// Each particle lies face up on the ground, as a mark on it, rather than facing the camera.
    bool flat = false;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    void _Restart();
    void _Advance(float seconds);
    /// It and the systems below it. No caller of it asks for it again while it goes through the list.
    std::vector<Ref<ParticleSystem>>& _Family()
    {
        GetObject().GetComponentsInChildren(_family);
        return _family;
    }

    std::vector<Ref<ParticleSystem>> _family;
    std::vector<Particle> _particles;
    Mesh _mesh;
    bool _emitting = false;
    bool _paused = false;
    bool _burstDue = false;
    float _time = 0;
    float _owed = 0;
    /// Where the object was at the last step, and how fast it went since; none until it has stepped once.
    std::optional<Vec3> _lastPosition;
    Vec3 _velocity{};

    ENGINE_COMPONENT(ParticleSystem, Renderer, playOnActivate, loop, duration, rate, burst, maxParticles, lifetime,
                     speed, size, spread, area, acceleration, drag, inheritVelocity, sizeOverLife, colorOverLife, flat)
};

} // namespace engine
