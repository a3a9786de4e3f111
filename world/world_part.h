// A piece standing on the level grid, and its six kinds.
#ifndef PUSHWRIGHT_WORLD_WORLD_PART_H
#define PUSHWRIGHT_WORLD_WORLD_PART_H

#include <SDL.h>

#include "world/part_type.h"

class CLevelMap;
class CMoveHistory;

class CWorldPart {
 public:
  virtual void OnArrived();
  virtual void Animate();
  virtual void OnMoveStarted();
  virtual void MoveTo(int x, int y, bool force);
  virtual bool CanMoveTo(int x, int y);
  virtual void Step();
  virtual void Draw(SDL_Surface* target);
  virtual ~CWorldPart();
  // Puts the part in cell (x, y) at once, without gliding, and lets it settle
  // there (the editor's cursor and centring).
  void JumpTo(int x, int y);
  // A copy would share, and delete twice, the move history.
  CWorldPart(const CWorldPart&) = delete;
  CWorldPart& operator=(const CWorldPart&) = delete;

  int stepTimer;
  bool initialised;
  PartType type;
  int speed;
  int stepDelay;
  int dx, dy;
  int pixelX, pixelY;
  int frame;
  int gridX, gridY;
  int depth;
  bool hasHistory;
  // The sheet is looked up through the global that holds it, so a part
  // never draws a sheet that was freed when the pack's graphics reloaded.
  SDL_Surface* const* image;
  CLevelMap* map;
  bool moving;
  CMoveHistory* history;
  bool selected;

 protected:
  CWorldPart(int x, int y, PartType partType);
};

// The player's sheet holds two walking frames and then two pushing frames
// for each way it faces.
const int PlayerPoseLeft = 0;
const int PlayerPoseRight = 4;
const int PlayerPoseUp = 8;
const int PlayerPoseDown = 12;
const int PlayerPosePushing = 2;  // added to the way it faces

class CPlayer : public CWorldPart {
 public:
  CPlayer(int x, int y);
  ~CPlayer() override;
  void Animate() override;
  void MoveTo(int x, int y, bool force) override;
  bool CanMoveTo(int x, int y) override;

  int animPhase;
  int directionFrame;
  int animDelay;
  int animTick;
  int animPhases;

 private:
  void AnimationTick();
};

class CBox : public CWorldPart {
 public:
  CBox(int x, int y);
  ~CBox() override;
  void OnArrived() override;
  void OnMoveStarted() override;
  bool CanMoveTo(int x, int y) override;
};

class CWall : public CWorldPart {
 public:
  CWall(int x, int y);
  ~CWall() override;
};

class CSpot : public CWorldPart {
 public:
  CSpot(int x, int y);
  ~CSpot() override;
  void OnArrived() override;
};

class CFloor : public CWorldPart {
 public:
  CFloor(int x, int y);
  ~CFloor() override;
};

class CEmpty : public CWorldPart {
 public:
  CEmpty(int x, int y);
  ~CEmpty() override;
};

// A new part of the given kind for cell (x, y), or null for a code that names no part.
CWorldPart* CreatePart(int partType, int x, int y);

#endif
