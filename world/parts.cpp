// The construction values of each kind of part, with the move history a part
// owns from birth to deletion, and the kinds whose rules are no more than the base's.
#include "app/globals.h"
#include "world/move_history.h"
#include "world/world_part.h"

namespace {

struct KindValues {
  int depth;
  int speed;
  SDL_Surface* const* image;
};

KindValues ValuesOf(PartType partType) {
  switch (partType) {
    case PartPlayer: return {5, 2, &PlayerImage};
    case PartBox: return {4, 2, &BoxImage};
    case PartWall: return {3, 0, &WallImage};
    case PartSpot: return {2, 0, &SpotImage};
    case PartEmpty: return {6, 0, &EmptyImage};
    default: return {1, 0, &FloorImage};
  }
}

// The history is made with the part, here, and goes with it.
void Construct(CWorldPart& part, bool withHistory) {
  KindValues values = ValuesOf(part.type);
  part.depth = values.depth;
  part.speed = values.speed;
  part.image = values.image;
  if (withHistory) {
    part.hasHistory = true;
    part.history = new CMoveHistory(&part);
  }
}

}  // namespace

CWorldPart::~CWorldPart() {
  if (hasHistory) delete history;
}

CPlayer::CPlayer(int x, int y)
    : CWorldPart(x, y, PartPlayer), animPhase(1), directionFrame(PlayerPoseRight), animDelay(8), animTick(0),
      animPhases(2) {
  Construct(*this, true);
  frame = PlayerPoseRight;  // standing
}
CPlayer::~CPlayer() {}

CBox::CBox(int x, int y) : CWorldPart(x, y, PartBox) { Construct(*this, true); }
CBox::~CBox() {}

CWall::CWall(int x, int y) : CWorldPart(x, y, PartWall) { Construct(*this, false); }
CWall::~CWall() {}

CSpot::CSpot(int x, int y) : CWorldPart(x, y, PartSpot) { Construct(*this, false); }
CSpot::~CSpot() {}

CFloor::CFloor(int x, int y) : CWorldPart(x, y, PartFloor) { Construct(*this, false); }
CFloor::~CFloor() {}

CEmpty::CEmpty(int x, int y) : CWorldPart(x, y, PartEmpty) { Construct(*this, false); }
CEmpty::~CEmpty() {}

CWorldPart* CreatePart(int partType, int x, int y) {
  switch (partType) {
    case PartPlayer: return new CPlayer(x, y);
    case PartBox: return new CBox(x, y);
    case PartWall: return new CWall(x, y);
    case PartSpot: return new CSpot(x, y);
    case PartEmpty: return new CEmpty(x, y);
    case PartFloor: return new CFloor(x, y);
    default: return nullptr;
  }
}
