// The game screen: walk, push, undo, restart, statistics and the music,
// until every spot is covered.
#include <cstdio>

#include "app/button_map.h"
#include "app/frame.h"
#include "app/globals.h"
#include "app/input_state.h"
#include "app/sound.h"
#include "screens/editor_save.h"
#include "screens/game_play.h"
#include "screens/screen_support.h"
#include "screens/screens.h"
#include "ui/message_box.h"

namespace {

const int GameTextSize = 200;
const Uint32 AfterBoxPauseMs = 250;

// A diagonal press moves toward the first of these whose way is free.
const MoveDirection PressOrder[] = {MoveRight, MoveLeft, MoveUp, MoveDown};

// The level as it stands, without a step, under a box.
void DrawStillFrame() { WorldMap.DrawOverBackdrop(BackgroundImage, FrameSurface); }

void Restart(CGameRound& round) {
  DrawStillFrame();
  if (Confirmed("You are about to restart this level\nAre you sure you want to restart?\n\n"
                  "Press (A) to Restart (X) to Cancel"))
    RestartRound(round);
  round.input->Reset();
}

void ShowStatistics(CGameRound& round) {
  DrawStillFrame();
  char text[GameTextSize];
  snprintf(text, sizeof text, "Level Pack: %s\nLevel: %d/%d - Moves: %d\n\nPress (A) To continue playing",
           PackDisplayName, SelectedLevel, LevelCount, round.moves);
  ShowMessageBox(text);
  PauseMs(AfterBoxPauseMs);
  round.input->Reset();
}

void Undo(CGameRound& round) {
  WorldMap.UndoAll();
  if (round.moves > 0) round.moves--;
}

void TryMove(CGameRound& round, MoveDirection direction) {
  if (MoveKeeper(WorldMap, *round.player, direction).moved) round.moves++;
}

// Undo and moves leave the countdown alone: a held direction walks on cell
// after cell, a held ButtonA takes back one move each time the player rests.
void MoveOrUndo(CGameRound& round) {
  CWorldPart* player = round.player;
  if (IsKeyHeld(*round.input, ButtonA)) Undo(round);
  for (MoveDirection direction : PressOrder) {
    if (player->moving) return;
    if (IsKeyHeld(*round.input, DirectionButtons[direction])) TryMove(round, direction);
  }
}

// True when a button acted that starts the repeat delay; Select, Start,
// the moves and undo do not.
bool TakeButtons(CGameRound& round) {
  CInputState& input = *round.input;
  if (IsKeyHeld(input, ButtonSelect) && !EditorMode) AppState = StateStageSelect;
  if (IsKeyHeld(input, ButtonStart) && EditorMode) AppState = StateEditor;
  if (IsKeyHeld(input, ButtonR)) {
    NextMusic();
  } else if (IsKeyHeld(input, ButtonL)) {
    PrevMusic();
  } else if (IsKeyHeld(input, ButtonY)) {
    Restart(round);
  } else if (IsKeyHeld(input, ButtonB)) {
    ShowStatistics(round);
  } else {
    if (round.player && !round.player->moving) MoveOrUndo(round);
    return false;
  }
  return true;
}

bool StandsStill(const CGameRound& round) { return !round.player || !round.player->moving; }

}  // namespace

const unsigned DirectionButtons[MoveDirections] = {ButtonLeft, ButtonUp, ButtonRight, ButtonDown};

void RestartRound(CGameRound& round) {
  if (TestPlayActive) {
    WorldMap.RemoveAll();
    WorldMap.Load(TestPlayPath);
  } else {
    LoadPackLevel(SelectedLevel);
  }
  round.player = FindPlayer();
  round.moves = 0;
}

CWorldPart* FindPlayer() {
  if (CWorldPart* found = WorldMap.FirstOf(PartPlayer)) return found;
  CWorldPart* player = new CPlayer(0, 0);
  WorldMap.Add(player);
  if (player->map) return player;
  delete player;  // the map is full and refused it
  return nullptr;
}

void GameScreen() {
  CGameRound round = {NewScreenInput(MenuRepeatDelay), nullptr, 0};
  StartGameMusic();
  round.player = FindPlayer();
  while (AppState == StateGame) {
    ContinueMusic();
    round.input->Update();
    // A quit request wins over every button of the same pass.
    if (round.input->quitRequested)
      AppState = StateQuit;
    else if (round.input->countdown == 0 && TakeButtons(round))
      round.input->StartRepeatDelay();

    WorldMap.StepAll();
    WorldMap.DrawOverBackdrop(BackgroundImage, FrameSurface);
    ShowFrame();
    // A level solved in the pass that also leaves, or quits, still counts:
    // its unlock is not lost on the way out.
    if (StandsStill(round) && WorldMap.IsSolved()) OnLevelSolved(round);
    WaitFrame();
  }
  delete round.input;
  StopGameMusic();
}
