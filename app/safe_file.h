// The one way the game writes a file: into a new file of its own beside the
// target, flushed to the card, then renamed over the target. A write that
// fails or is cut off half way leaves the old file whole; what lies at the
// target or beside it (a link, say) is replaced, never written through.
#ifndef PUSHWRIGHT_APP_SAFE_FILE_H
#define PUSHWRIGHT_APP_SAFE_FILE_H

#include <cstddef>

// The file in the making is ".<target's name>.<six letters>", hidden beside it.
bool WriteFileSafely(const char* path, const void* data, size_t size);

#endif
