// One game per game folder: two would number new levels alike, share the
// test-play file and overwrite each other's progress.
#ifndef PUSHWRIGHT_APP_FOLDER_LOCK_H
#define PUSHWRIGHT_APP_FOLDER_LOCK_H

// Takes the lock on "./.pushwright.lock" for as long as the game runs. False,
// after printing so, when another game holds it. Where no lock can be had
// at all (a read-only card, a file system without locks) the game runs as
// it always did.
bool LockGameFolder();
void UnlockGameFolder();

#endif
