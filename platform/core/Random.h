#pragma once

#include <cstdint>
#include <random>

namespace quillora {

// Whole numbers drawn uniformly from a closed range. Seeded, so a test can
// replay a shuffle.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}

    int between(int low, int high)
    {
        std::uniform_int_distribution<int> distribution(low, high);
        return distribution(m_engine);
    }

private:
    std::mt19937_64 m_engine;
};

}
