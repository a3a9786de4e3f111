// What the fuzz targets share: a scratch directory to write the input into,
// and the checks every loaded level must pass.
#ifndef PUSHWRIGHT_FUZZ_FUZZ_SUPPORT_H
#define PUSHWRIGHT_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>

#include "world/level_map.h"

// Enters a scratch working directory (made once per process) holding the
// folder levelpacks/Fuzz, and selects the pack "Fuzz".
void EnterFuzzDirectory();
// Writes the input to a file of the scratch directory.
void WriteInput(const char* path, const uint8_t* data, size_t size);
// At most 900 parts, in depth order, each held by this map: aborts otherwise.
void CheckLevelMap(const CLevelMap& map);

#endif
