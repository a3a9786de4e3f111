// Saves pictures of the real screens, run headless through the test harness
// with the shipped art and level packs: make-screenshots OUTDIR [NAME...].
// Each picture is one row of the table below: a name and a scenario that
// brings the game to the frame worth showing. Besides them, "looks" makes
// looks/<pack>.png, a level of every shipped pack half played, in its look.
#include <cstdio>
#include <functional>
#include <cstring>
#include <fstream>
#include <string>

#include "app/button_map.h"
#include "app/globals.h"
#include "app/graphics.h"
#include "app/level_packs.h"
#include "screens/game_play.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "tests/harness/harness.h"
#include "ui/text_entry.h"

using namespace harness;

namespace {

// Runs a screen with the script and saves the given frame; the screen is
// asked to quit right after it.
bool Capture(void (*screen)(), Script script, int frame, const std::string& path) {
  script.Quit(frame + 1);
  bool saved = false;
  FrameRunner runner(script, frame + 50);
  runner.OnFrame([&](int shown) {
    if (shown == frame) saved = SavePng(FrameSurface, path);
  });
  runner.Run(screen);
  return saved;
}

bool ChoosePack(const char* directoryName) {
  char name[PackNameSize];
  snprintf(name, sizeof name, "%.20s", directoryName);
  UnderscoresToSpaces(name);
  if (!SelectPackNamed(name)) {
    fprintf(stderr, "no pack %s among the shipped packs\n", directoryName);
    return false;
  }
  LoadGraphics();
  return true;
}

// The stored solution of a shipped level, one line per level.
std::string Solution(const char* pack, int level) {
  std::ifstream file(std::string(PUSHWRIGHT_SOURCE_DIR) + "/assets/levels/" + pack + "/solutions.txt");
  std::string line;
  for (int n = 1; n <= level && std::getline(file, line); n++) {
  }
  return line;
}

bool TitleShot(const std::string& path) {
  if (!ChoosePack("1_First_Steps")) return false;
  AppState = StateTitle;
  return Capture(TitleScreen, Script(), 5, path);
}

bool StageSelectShot(const std::string& path) {
  if (!ChoosePack("2_Dockside")) return false;
  CountLevels();
  UnlockedLevel = 6;
  SelectedLevel = 6;
  AppState = StateStageSelect;
  return Capture(StageSelectScreen, Script(), 5, path);
}

// Half of the stored solution of a level played, one move every 9 frames.
bool PlayHalfway(const char* pack, int level, const std::string& path) {
  if (!ChoosePack(pack)) return false;
  CountLevels();
  UnlockedLevel = SelectedLevel = level;
  LoadPackLevel(level);
  std::string moves = Solution(pack, level);
  moves.resize(moves.size() / 2);
  Script script;
  for (size_t i = 0; i < moves.size(); i++) {
    int direction = DirectionOfLetter(moves[i]);
    if (direction >= 0) script.Tap(2 + 9 * (int)i, DirectionButtons[direction]);
  }
  AppState = StateGame;
  return Capture(GameScreen, script, script.End() + 10, path);
}

bool GameShot(const std::string& path) { return PlayHalfway("2_Dockside", 6, path); }

// The level of each pack that shows its look: walls alone and in runs, goals.
const int LookLevel = 10;

bool EditorMenuShot(const std::string& path) {
  if (!ChoosePack("1_First_Steps")) return false;
  EditorMode = true;
  AppState = StateEditorMenu;
  Script script;
  for (int i = 0; i < 3; i++) script.Tap(2 + 15 * i, ButtonDown);  // onto the pack line
  return Capture(EditorMenuScreen, script, 50, path);
}

void EnterPackName() {
  delete[] EnterText("", "Enter the Levelpack name:");
  AppState = StateEditorMenu;
}

// The name "warehouse" half typed: w, a, r, e.
bool TextEntryShot(const std::string& path) {
  AppState = StateEditorMenu;
  Script script;
  int frame = 2;
  const char* letters = "ware";
  for (const char* c = letters; *c; c++) {
    if (c != letters) script.Tap(frame, ButtonRight), frame += 15;
    for (int up = 0; up < *c - 'a'; up++) script.Tap(frame, ButtonUp), frame += 15;
  }
  script.Tap(frame + 20, ButtonX);  // the entry ends only on a button
  return Capture(EnterPackName, script, frame + 5, path);
}

// The editor about to open a level of a shipped pack, as the stage select leaves it.
bool OpenInEditor(const char* pack, int level, bool modified) {
  if (!ChoosePack(pack)) return false;
  CountLevels();
  EditorMode = true;
  SelectedLevel = level;
  LoadPackLevel(level);
  LevelModified = modified;
  AppState = StateEditor;
  return true;
}

// A level of the pack with its own look, the cursor on a box with the box piece chosen.
bool EditorShot(const std::string& path) {
  if (!OpenInEditor("3_Deep_Storage", 3, false)) return false;
  Script script;
  script.Tap(2, ButtonR).Tap(12, ButtonR).Tap(22, ButtonR).Tap(32, ButtonUp).Tap(42, ButtonLeft);
  return Capture(EditorScreen, script, 60, path);
}

// The question on leaving the editor with a change not saved yet.
bool QuestionShot(const std::string& path) {
  if (!OpenInEditor("2_Dockside", 2, true)) return false;
  return Capture(EditorScreen, Script().Tap(2, ButtonSelect), 10, path);
}

struct Picture {
  const char* name;  // saved as <name>.png
  bool (*scenario)(const std::string& path);
};

const Picture Pictures[] = {
    {"title", TitleShot},
    {"stage_select", StageSelectShot},
    {"game", GameShot},
    {"editor_menu", EditorMenuShot},
    {"text_entry", TextEntryShot},
    {"editor", EditorShot},
    {"question", QuestionShot},
};

bool Wanted(const char* name, int argc, char** argv) {
  if (argc <= 2) return true;
  for (int i = 2; i < argc; i++)
    if (strcmp(argv[i], name) == 0) return true;
  return false;
}

// Runs one scenario in a fresh copy of the game files and says how it went.
bool Save(const std::string& path, const std::function<bool(const std::string&)>& scenario) {
  bool saved = false;
  {
    ScratchDir dir(ScratchDir::GameFilesAndPacks);
    if (StartHeadless(true)) {
      saved = scenario(path);
      ShutDownHeadless();
    }
  }
  printf("%s %s\n", saved ? "saved" : "FAILED", path.c_str());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] != '/') {
    fprintf(stderr, "usage: make-screenshots ABSOLUTE-OUTDIR [NAME...]\n");
    return 2;
  }
  setvbuf(stdout, nullptr, _IOLBF, 0);
  int failed = 0;
  for (const Picture& picture : Pictures) {
    if (Wanted(picture.name, argc, argv))
      failed += !Save(std::string(argv[1]) + "/" + picture.name + ".png", picture.scenario);
  }
  if (Wanted("looks", argc, argv)) {
    for (const std::string& pack : ShippedPacks()) {
      failed += !Save(std::string(argv[1]) + "/looks/" + pack + ".png",
                      [&](const std::string& path) { return PlayHalfway(pack.c_str(), LookLevel, path); });
    }
  }
  return failed == 0 ? 0 : 1;
}
