// A pack's credits file: "[Credits]" and "Creator='name'".
#ifndef PUSHWRIGHT_APP_PACK_CREDITS_H
#define PUSHWRIGHT_APP_PACK_CREDITS_H

const int CreatorNameSize = 21;

// Reads the selected pack's creator into creator (21 bytes). False when the
// file is missing or holds no creator line with a name; a longer name is cut
// to its first 20 characters.
bool ReadPackCreator(char* creator);
// Writes the credits file of the selected pack.
bool WritePackCredits(const char* creator);

#endif
