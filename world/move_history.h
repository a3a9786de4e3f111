// The cells a moving part stood in before each of the player's moves.
#ifndef PUSHWRIGHT_WORLD_MOVE_HISTORY_H
#define PUSHWRIGHT_WORLD_MOVE_HISTORY_H

class CWorldPart;

const int MaxHistory = 1000;

class CMoveHistory {
 public:
  explicit CMoveHistory(CWorldPart* owner);
  void Record(int x, int y);
  void Undo();

  struct Entry {
    int x, y;
  };
  Entry entries[MaxHistory];
  CWorldPart* owner;
  int count;
};

#endif
