// The generator's one source of chance: a seeded Mersenne twister whose draws
// are the same on every machine, so that a seed always gives the same levels.
#ifndef PUSHWRIGHT_TOOLS_GENERATOR_RANDOM_H
#define PUSHWRIGHT_TOOLS_GENERATOR_RANDOM_H

#include <cstdint>
#include <random>

class CRandom {
 public:
  explicit CRandom(uint32_t seed) : engine(seed) {}
  // 0..count-1; the library's distributions differ between libraries, this does not.
  int Below(int count) { return (int)(engine() % (uint32_t)count); }

 private:
  std::mt19937 engine;
};

#endif
