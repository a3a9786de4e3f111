// The one way the game writes a file: beside the target, then renamed over
// it, then sync(). A write that fails half way leaves the old file intact.
#ifndef PUSHWRIGHT_APP_SAFE_FILE_H
#define PUSHWRIGHT_APP_SAFE_FILE_H

#include <cstddef>

bool WriteFileSafely(const char* path, const void* data, size_t size);

#endif
