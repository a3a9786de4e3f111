// The one level in memory: up to 900 parts kept in ascending drawing depth.
#ifndef PUSHWRIGHT_WORLD_LEVEL_MAP_H
#define PUSHWRIGHT_WORLD_LEVEL_MAP_H

#include <SDL.h>

#include <vector>

#include "world/world_part.h"

const int MaxParts = 900;
// Far beyond any real level (900 parts are 2700 bytes): only this much of a
// level file is read, so a huge or endless one is never read whole.
const size_t MaxLevelFileBytes = 64 * 1024;

class CLevelMap {
 public:
  CLevelMap();
  ~CLevelMap();
  CLevelMap(const CLevelMap&) = delete;
  CLevelMap& operator=(const CLevelMap&) = delete;

  void Add(CWorldPart* part);
  void Sort();
  void RemoveAt(int x, int y, PartType type);
  // The first part of the kind in cell (x, y), in drawing order, or null.
  CWorldPart* PartAt(int x, int y, PartType type) const;
  // The first part of the kind anywhere on the map, or null.
  CWorldPart* FirstOf(PartType type) const;
  void RemoveAll();
  void StepAll();
  void DrawAll(SDL_Surface* target);
  // The same pixels as blitting backdrop whole at (0, 0) and then DrawAll:
  // the floors, spots and walls under the moving parts are kept composed
  // over the backdrop in a layer of their own, drawn again only when they
  // or the images change.
  void DrawOverBackdrop(SDL_Surface* backdrop, SDL_Surface* target);
  // Every spot's cell holds a box, and there is at least one spot.
  bool IsSolved();
  // A missing file, or one that is no plain file, leaves the map as it was.
  void Load(const char* path);
  bool Save(const char* path);  // false when the file could not be written whole
  // The bytes Save writes: a record of type, column and row for each part.
  std::vector<unsigned char> FileBytes() const;
  void RecordHistory();
  void UndoAll();

  bool sortDisabled;
  CWorldPart* parts[MaxParts];
  int count;

 private:
  SDL_Surface* stillLayer;
  std::vector<Uint64> stillKeys;  // what stillLayer was drawn from
};

#endif
