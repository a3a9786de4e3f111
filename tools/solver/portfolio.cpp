#include "tools/solver/portfolio.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/solver/search.h"
#include "world/moves.h"

const CSearchSettings PortfolioSettings[] = {
    {"rooms", true, 0},
    {"plain", false, 0},
    {"weighted", true, 3},
};
const int PortfolioSize = (int)(sizeof PortfolioSettings / sizeof PortfolioSettings[0]);

void SearchWithSettings(const CPuzzle& puzzle, const CSolverLimits& limits, const CSearchSettings& settings,
                        const std::atomic<bool>* stop, CSolveResult& result) {
  std::unique_ptr<CSearch> search(new CSearch(puzzle, limits, settings.intoRooms, stop, settings.boundWeight));
  search->Run(result);
  if (result.status == SolveUnsolvable && search->LeftOutPushes()) {
    // The steps into rooms of goals left out pushes that a solution may
    // need: the rest of the time goes to a search without them.
    CSolveResult first = result;
    CSolverLimits rest = limits;
    rest.seconds = std::max(0.0, limits.seconds - first.seconds);
    search.reset(new CSearch(puzzle, rest, false, stop, settings.boundWeight));
    search->Run(result);
    result.positions += first.positions;
    result.seconds += first.seconds;
    result.memoryBytes = std::max(result.memoryBytes, first.memoryBytes);
  }
}

namespace {

// Whether the solution plays on a copy of the level: the game's parts are
// only ever touched by the thread that called the solver.
bool Plays(const CLevelMap& map, const std::string& solution) {
  std::unique_ptr<CLevelMap> copy(new CLevelMap());
  for (int i = 0; i < map.count; i++)
    copy->Add(CreatePart(map.parts[i]->type, map.parts[i]->gridX, map.parts[i]->gridY));
  std::string problem;
  return ReplaySolution(*copy, solution, problem);
}

// What the searches have told, under its lock.
struct CReports {
  std::mutex lock;
  std::condition_variable told;
  std::vector<int> finished;  // the searches in the order they ended
};

}  // namespace

void SolvePortfolio(const CLevelMap& map, const CPuzzle& puzzle, const CSolverLimits& limits,
                    CSolveResult& result) {
  auto started = std::chrono::steady_clock::now();
  int count = std::max(1, std::min(limits.threads, PortfolioSize));
  CSolverLimits share = limits;
  share.memoryBytes = limits.memoryBytes / count;
  std::vector<CSolveResult> results(count);
  std::atomic<bool> stop(false);
  CReports reports;
  std::vector<std::thread> threads;
  for (int i = 0; i < count; i++)
    threads.emplace_back([&, i] {
      SearchWithSettings(puzzle, share, PortfolioSettings[i], &stop, results[i]);
      std::lock_guard<std::mutex> hold(reports.lock);
      reports.finished.push_back(i);
      reports.told.notify_one();
    });
  // The searches' ends are judged here, one at a time, as they come.
  int winner = -1, unplayable = -1;
  for (int judged = 0; judged < count; judged++) {
    int i;
    {
      std::unique_lock<std::mutex> hold(reports.lock);
      reports.told.wait(hold, [&] { return (int)reports.finished.size() > judged; });
      i = reports.finished[judged];
    }
    if (winner >= 0) continue;
    bool solved = results[i].status == SolveSolved;
    if (solved && !Plays(map, results[i].solution)) {
      unplayable = i;
      continue;
    }
    if (solved || results[i].status == SolveUnsolvable) {
      winner = i;
      stop = true;
    }
  }
  for (std::thread& thread : threads) thread.join();
  // With no verdict, a solution that does not play is told rather than
  // hidden; otherwise the search that gave up on time, if one did.
  if (winner < 0) winner = unplayable;
  for (int i = 0; i < count && winner < 0; i++)
    if (results[i].status == SolveGaveUpTime) winner = i;
  if (winner < 0) winner = 0;
  result = results[winner];
  result.positions = result.movePositions = 0;
  result.memoryBytes = 0;
  for (const CSolveResult& each : results) {
    result.positions += each.positions;
    result.movePositions += each.movePositions;
    result.memoryBytes += each.memoryBytes;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}
