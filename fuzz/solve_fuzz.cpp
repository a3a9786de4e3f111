// Level files of any bytes, loaded and handed to the solver in both of its
// modes with small limits: an answer every time, within the time allowed,
// and every solution found plays through the game's rules.
#include "fuzz/fuzz_support.h"
#include "tools/solver/solver.h"
#include "world/moves.h"

namespace {

// What a search may run past its limit: far more than one step of it takes,
// even under the sanitizers, far less than a search that forgets the clock.
const double OverrunSeconds = 0.5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzDirectory();
  WriteInput("./level.lev", data, size);
  static CLevelMap map;
  for (bool anySolution : {false, true}) {
    map.Load("./level.lev");
    CSolverLimits limits;
    limits.seconds = 0.002;
    limits.memoryBytes = (size_t)8 << 20;
    limits.anySolution = anySolution;
    CSolveResult result;
    std::string reason;
    if (!SolveLevel(map, limits, result, reason)) {
      if (reason.empty()) __builtin_trap();
      continue;
    }
    if (result.seconds > limits.seconds + OverrunSeconds) __builtin_trap();
    if (result.status == SolveSolved && !ReplaySolution(map, result.solution, reason)) __builtin_trap();
  }
  return 0;
}
