#pragma once

#include "rules/randomsource.h"

#include <cstdint>

namespace ochebox {

// A fast generator (xoshiro256**) for the simulation: the same seed gives the
// same sequence on every machine.
class SeededRandom final : public RandomSource {
public:
    // Seeded from the system's entropy source.
    SeededRandom();
    explicit SeededRandom(std::uint64_t seed);

    // Defined here so the simulation, which draws several numbers per dart, can
    // inline them.
    double Uniform() override { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
        const std::uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = Rotl(m_s[3], 45);
        return result;
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    void Seed(std::uint64_t seed);

    std::uint64_t m_s[4];
};

} // namespace ochebox
