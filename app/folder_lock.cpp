/*
 * Allows one running game per folder by holding an flock on a file there. The open descriptor in
 * GameFolderLock is the lock itself, so closing it releases the lock.
 */
#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/globals.h"

namespace {

const char LockPath[] = "./.pushwright.lock";

int OpenLockFile() {
  // O_NOFOLLOW refuses a symbolic link at this path, and O_CLOEXEC keeps a program started by exec
  // from inheriting the lock.
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int descriptor = open(LockPath, O_RDWR | O_CREAT | flags, 0666);
  if (descriptor < 0) descriptor = open(LockPath, O_RDONLY | flags);  // a read-only folder
  return descriptor;
}

}  // namespace

bool LockGameFolder() {
  if (GameFolderLock >= 0) return true;
  int descriptor = OpenLockFile();
  if (descriptor < 0) return true;
  // The lock goes with the process: a game that is killed never leaves it held.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    GameFolderLock = descriptor;
    return true;
  }
  // errno has to be read before close, which may change it.
  bool heldElsewhere = errno == EWOULDBLOCK;
  close(descriptor);
  if (heldElsewhere) puts("Pushwright Tarvo is already running in this folder.");
  return !heldElsewhere;
}

void UnlockGameFolder() {
  if (GameFolderLock < 0) return;
  close(GameFolderLock);
  GameFolderLock = -1;
}
