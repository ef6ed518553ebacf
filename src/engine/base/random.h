#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

/// A small seeded generator that gives the same numbers on every machine.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : _state{seed} {}

    uint64_t Next();
    /// In [0, 1).
    float Value();
    /// From `low` up to but not including `high`; `low` when the range is empty.
    int Range(int low, int high);
    float Range(float low, float high);
    /// Evenly spread over the disc or ball of radius 1 about the origin.
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();

    template <class List>
    void Shuffle(List& list)
    {
        for (int count = static_cast<int>(std::size(list)); count > 1; --count)
            std::swap(list[count - 1], list[Range(0, count)]);
    }

private:
    uint64_t _state;
};

/// The game's one source of chance: with the same seed and inputs a run repeats exactly.
struct Random {
    static void Seed(uint64_t seed) { Stream() = RandomStream{seed}; }
    static float Value() { return Stream().Value(); }
    static int Range(int low, int high) { return Stream().Range(low, high); }
    static float Range(float low, float high) { return Stream().Range(low, high); }
    static glm::vec2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static glm::vec3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static RandomStream& Stream();
};

} // namespace engine
