/*
 * Produces random version 4 GUID text and checks text against that exact form. NewGuid draws two
 * 64-bit numbers from a per-thread generator, sets the version and variant bits, and writes the 32
 * hexadecimal digits in braced groups of 8-4-4-4-12; IsGuidText accepts only that shape.
 */
#include "support/guid.h"

#include <cstdint>
#include <random>

namespace ochebox {

namespace {

std::mt19937_64& Generator()
{
    // thread_local gives each thread its own engine, seeded once on first use from six
    // random_device values, so no two threads share engine state.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

} // namespace

std::string NewGuid()
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::uint64_t high = Generator()();
    std::uint64_t low = Generator()();
    // Version 4 (random) and the RFC 4122 variant.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;

    std::string digits;
    digits.reserve(32);
    for (int shift = 60; shift >= 0; shift -= 4)
        digits += kHex[(high >> shift) & 0xF];
    for (int shift = 60; shift >= 0; shift -= 4)
        digits += kHex[(low >> shift) & 0xF];

    return "{" + digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-"
        + digits.substr(16, 4) + "-" + digits.substr(20, 12) + "}";
}

bool IsGuidText(const std::string& text)
{
    // 38 is 32 digits, four dashes and two braces; the dash indices 9, 14, 19 and 24 follow the
    // 8-4-4-4-12 groups, and lower-case hexadecimal digits are refused.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const char c = text[i];
        const bool dash = (i == 9 || i == 14 || i == 19 || i == 24);
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

} // namespace ochebox
