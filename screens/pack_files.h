// Creating and deleting level pack directories.
#ifndef PUSHWRIGHT_SCREENS_PACK_FILES_H
#define PUSHWRIGHT_SCREENS_PACK_FILES_H

// Makes the directory of pack PackName with the default theme and a credits
// file naming the creator. A directory that exists already keeps its files
// (its theme and credits are somebody's work). False when it could not be made.
bool CreatePackFiles(const char* creator);
// Removes the directory of pack PackName with everything below it. Links are
// removed, never followed. False when something could not be removed.
bool DeletePackFiles();

#endif
