#pragma once

#include "engine/base/Singleton.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace halvorn {

/// A small, fast generator that gives the same numbers on every machine.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) : _state(seed) {}

    uint64_t NextBits() {
        uint64_t bits = _state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return bits ^ (bits >> 31);
    }

    /// 0..1, both included.
    float Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1 << 24) - 1); }

    /// Both ends included.
    float Range(float low, float high) { return LerpUnclamped(low, high, Value()); }

    /// `high` excluded; `low` when the two are equal.
    int Range(int low, int high);

    /// An index into something of this size; 0 when it is empty.
    int Index(size_t size) { return Range(0, static_cast<int>(size)); }

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

    template <class Items>
    void Shuffle(Items&& items) {
        using std::swap;
        for (size_t left = std::size(items); left > 1; --left)
            swap(items[left - 1], items[Index(left)]);
    }

private:
    uint64_t _state;
};

/// The main thread's generator, seeded by the application.
class Random : public Singleton<Random> {
public:
    explicit Random(uint64_t seed) : _generator(seed) {}

    static RandomGenerator& Generator() { return Instance()->_generator; }

    /// A generator of its own for whoever must not disturb this one afterwards.
    static RandomGenerator Fork() { return RandomGenerator(Generator().NextBits()); }

    static float Value() { return Generator().Value(); }
    static float Range(float low, float high) { return Generator().Range(low, high); }
    static int Range(int low, int high) { return Generator().Range(low, high); }
    static int Index(size_t size) { return Generator().Index(size); }
    static Vec2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Generator().InsideUnitSphere(); }

    template <class Items>
    static void Shuffle(Items&& items) {
        Generator().Shuffle(items);
    }

private:
    RandomGenerator _generator;
};

} // namespace halvorn
