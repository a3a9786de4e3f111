// Looking for any solution with more than one thread: differently set
// searches run side by side, each in its share of the memory, and the first
// whose solution plays through the game's rules, or that finds the level
// unsolvable, ends the others. No one setting solves every hard level
// soonest: the settings that take a jam apart on one level run into another
// elsewhere, so searches that differ find their solutions on different levels.
#ifndef PUSHWRIGHT_TOOLS_SOLVER_PORTFOLIO_H
#define PUSHWRIGHT_TOOLS_SOLVER_PORTFOLIO_H

#include <atomic>

#include "tools/solver/puzzle.h"
#include "tools/solver/solver.h"
#include "world/level_map.h"

// How one search is set. Every setting keeps the search whole: when it has
// nothing left to search, the level is unsolvable.
struct CSearchSettings {
  const char* name;
  // Looking for any solution, a box pushed onto a room's edge goes on into
  // the room; when that leaves out pushes and nothing is left, a search
  // without it takes the rest of the time.
  bool intoRooms;
  // Above 0, the positions wait in one list by their pushes plus this many
  // times their bound, instead of in the feature space: a search that runs
  // deep along the bound, whose solutions are longer but come sooner where
  // the feature space spreads its turns over many kinds of progress.
  int boundWeight;
};

// The settings of the portfolio's searches, in the order threads take them;
// the first is the one search of a single thread.
extern const CSearchSettings PortfolioSettings[];
extern const int PortfolioSize;

// One search of the puzzle so set, ended early once stop (when not null) is set.
void SearchWithSettings(const CPuzzle& puzzle, const CSolverLimits& limits, const CSearchSettings& settings,
                        const std::atomic<bool>* stop, CSolveResult& result);

// Up to limits.threads searches of the portfolio side by side (at most one a
// setting): the result of the first to find a solution that plays, or to
// find the level unsolvable, with the positions and memory of all of them.
void SolvePortfolio(const CLevelMap& map, const CPuzzle& puzzle, const CSolverLimits& limits,
                    CSolveResult& result);

#endif
