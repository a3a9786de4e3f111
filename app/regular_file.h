// Opening what the game reads. A planted pipe, device, socket or directory
// must never make the game wait or read forever, so only plain files are
// opened, and never in a way that blocks; anything else reads as missing.
#ifndef PUSHWRIGHT_APP_REGULAR_FILE_H
#define PUSHWRIGHT_APP_REGULAR_FILE_H

#include <SDL.h>

#include <cstdio>
#include <vector>

// The plain file at path (a link to one is followed), open for reading; null
// when there is none.
FILE* OpenRegularFile(const char* path);
// The same, for the image, font and sound loaders; closed by whoever frees it.
SDL_RWops* OpenRegularFileRW(const char* path);
// The first maxBytes bytes of a plain file, or all of a shorter one; false,
// with bytes empty, when it is missing, refused or unreadable.
bool ReadRegularFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes);

#endif
