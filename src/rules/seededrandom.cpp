/*
 * Seeds the xoshiro256** state, either from two draws of std::random_device or from a fixed seed
 * that gives a repeatable sequence.
 */
#include "rules/seededrandom.h"

#include <random>

namespace ochebox {

SeededRandom::SeededRandom()
{
    std::random_device device;
    // The first draw fills the upper half of the 64-bit seed, and the second is XORed into the
    // lower half.
    Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

SeededRandom::SeededRandom(std::uint64_t seed)
{
    Seed(seed);
}

void SeededRandom::Seed(std::uint64_t seed)
{
    // splitmix64 spreads any seed (0 included) over the whole state.
    for (auto& word : m_s) {
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
}

} // namespace ochebox
