#pragma once

namespace ochebox {

// Where the computer opponent draws its random numbers from. The program uses
// SeededRandom; tests plug in a seeded one (repeatable games) or a scripted one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform number in [0, 1).
    virtual double Uniform() = 0;
};

} // namespace ochebox
