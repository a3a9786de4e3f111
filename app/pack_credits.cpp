/*
 * Reads and writes the creator line of the selected pack's credits.dat; writing goes through
 * WriteFileSafely, so a failed write keeps the old file.
 */
#include "app/pack_credits.h"

#include <cstdio>

#include "app/globals.h"
#include "app/level_packs.h"
#include "app/safe_file.h"

bool ReadPackCreator(char* creator) {
  creator[0] = '\0';
  char path[64];
  PackFilePath(path, sizeof path, "credits.dat");
  FILE* file = fopen(path, "rt");
  if (!file) return false;
  // Twenty characters and the closing NUL fill the 21 bytes exactly.
  int read = fscanf(file, "[Credits]\nCreator='%20[^']'\n", creator);
  fclose(file);
  // A name of NUL bytes reads as a name but shows as nothing: no creator.
  if (read != 1 || creator[0] == '\0') {
    creator[0] = '\0';
    return false;
  }
  return true;
}

bool WritePackCredits(const char* creator) {
  char text[64];
  int length = snprintf(text, sizeof text, "[Credits]\nCreator='%s'\n", creator);
  // The fixed text takes 21 characters, so a name of up to 42 fits; a longer one writes nothing.
  if (length < 0 || length >= (int)sizeof text) return false;
  char path[64];
  PackFilePath(path, sizeof path, "credits.dat");
  return WriteFileSafely(path, text, (size_t)length);
}
