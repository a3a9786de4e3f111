/*
 * Stores the unlocked level as four neighbouring bytes of ProgressTable, masked with the pack's
 * name and spread through a block of random filler with a checksum behind it. Loading checks the
 * sum, undoes the masking and searches the table for the four bytes. PackName and LevelCount must
 * therefore be set before LoadProgress runs.
 */
#include "app/progress.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/globals.h"
#include "app/level_packs.h"
#include "app/regular_file.h"
#include "app/safe_file.h"

namespace {

const int BlockSize = 64;

// Folds the pack's directory name into four key bytes, both ways.
void MixName(Uint8 k[4]) {
  size_t length = strlen(PackName);
  for (size_t j = 0; j < length; j++) k[j % 4] ^= (Uint8)PackName[j];
}

Uint32 BlockSum(const Uint8* block) {
  Uint32 sum = 0;
  for (int j = 0; j < BlockSize; j++) sum += block[j];
  return sum;
}

}  // namespace

bool SaveProgress() {
  size_t length = strlen(PackName);
  if (length == 0) return false;
  int level = UnlockedLevel;
  if (level < 1) level = 1;
  if (level > MaxProgressLevel) level = MaxProgressLevel;  // beyond the table's last run
  Uint8 z = (Uint8)PackName[length - 1];

  Uint8 k[4];
  // Level 1 takes entries 0 to 3 and level 1001 entries 1000 to 1003, so the table needs at least
  // 1004.
  for (int i = 0; i < 4; i++) k[i] = ProgressTable[level - 1 + i] ^ z;
  MixName(k);
  const Uint8 m[4] = {(Uint8)(k[0] ^ k[2]), (Uint8)(k[0] ^ k[1] ^ k[2]), (Uint8)(k[2] ^ k[3]), k[2]};

  Uint8 file[ProgressFileSize];
  // The four bytes of m land at offsets 15, 31, 47 and 63.
  for (int j = 0; j < BlockSize; j++) file[j] = (j + 1) % 16 == 0 ? m[j / 16] : (Uint8)(rand() % 256);
  Uint32 check = BlockSum(file) ^ ProgressCheckConstant;
  memcpy(file + BlockSize, &check, sizeof check);  // machine byte order

  char path[64];
  ProgressPath(path, sizeof path);
  return WriteFileSafely(path, file, sizeof file);
}

void LoadProgress() {
  UnlockedLevel = 1;
  size_t length = strlen(PackName);
  if (length == 0) return;
  char path[64];
  ProgressPath(path, sizeof path);
  FILE* input = OpenRegularFile(path);
  if (!input) return;
  Uint8 file[ProgressFileSize];
  size_t read = fread(file, 1, sizeof file, input);
  fclose(input);
  if (read != sizeof file) return;

  Uint32 check;
  memcpy(&check, file + BlockSize, sizeof check);
  if (BlockSum(file) != (check ^ ProgressCheckConstant)) return;

  const Uint8* m = file;
  // Undoes the mixing of SaveProgress: m[15] ^ m[63] is (k0 ^ k2) ^ k2, which leaves k0.
  Uint8 k[4] = {(Uint8)(m[15] ^ m[63]), (Uint8)(m[15] ^ m[31]), m[63], (Uint8)(m[47] ^ m[63])};
  MixName(k);
  Uint8 z = (Uint8)PackName[length - 1];
  Uint8 t[4];
  for (int i = 0; i < 4; i++) t[i] = k[i] ^ z;

  for (int p = 0; p < MaxProgressLevel; p++) {
    if (memcmp(ProgressTable + p, t, 4) != 0) continue;
    // A level beyond LevelCount leaves UnlockedLevel at 1: with 30 levels, p = 29 is accepted and
    // p = 30 is not.
    if (p < LevelCount) UnlockedLevel = p + 1;
    return;
  }
}
