#pragma once

#include "core/prelude.h"

#include <functional>
#include <random>

class Player;
class ShooterBase;

/// How a player fights the computer.
enum class Fighting {
    /// As a person with a thumb on the aim area: out of cover, dragging the crosshair roughly on to the rival gunner
    /// a moment after it shows, firing in taps or short bursts, and ducking for a while once low on hit points.
    LikeAPerson,
    /// Out of cover, firing wherever the crosshair happens to be.
    WithoutAiming,
    /// In cover, never firing.
    InCover,
};

/// A person at the battle's controls, with a chance of its own so that the battle's draws stay the battle's: it sees
/// the screen, drags the aim area, taps fire and cover, and knows nothing that the screen does not show.
class PersonAtTheControls {
public:
    PersonAtTheControls(Player& player, uint64_t seed) : _player{player}, _draws{seed} {}

    /// The gunner to aim at now; none while no rival is in play.
    using Target = std::function<Ref<ShooterBase>()>;

    /// Fights while the duel runs, for `longest` seconds at most.
    void Fight(Fighting how, const Target& target, float longest);

private:
    /// The time from the rival gunner showing to the thumb moving.
    float Reaction() { return Between(0.25f, 0.45f); }
    /// Where the thumb means to put the crosshair, from the gunner's chest, in degrees: a person aims at the gunner,
    /// not at a pixel of it, and misses the point by a degree or two.
    Vec2 AimError();
    /// Taps of a gun that fires once a pull, or the seconds a burst of an automatic is held.
    int Taps() { return static_cast<int>(Between(2, 4)); }
    float TapGap() { return Between(0.3f, 0.45f); }
    float Burst() { return Between(0.35f, 0.6f); }
    float Between(float low, float high) { return std::uniform_real_distribution<float>{low, high}(_draws); }

    void FireAsAPerson(const Ref<ShooterBase>& mine);
    /// A thumb on the aim area drags the crosshair towards the point: it knows how far a drag turns the aim, and
    /// misjudges each drag by a fifth or so.
    void Steer(Vec2 off);
    /// Taps a control. The duel may end while the tap waits for its control to be still, and the controls go with
    /// it: the tap then waits in vain, which is no fault of the battle's.
    void TapUnlessTheDuelEnds(std::string_view query);

    Player& _player;
    std::mt19937_64 _draws;
};
