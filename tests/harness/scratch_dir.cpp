/*
 * Gives a test a fresh directory under /tmp to work in and removes it when the object goes. The
 * constructor enters it before linking the shared game files by bare name, and the destructor
 * leaves it before deleting. The file helpers use the absolute path, so they still work after a
 * test changes directory again.
 */
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/harness/harness.h"

namespace harness {

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// FTW_DEPTH hands over the contents before their directory, which remove needs empty; FTW_PHYS
// keeps the walk from following links into the shared game files.
void RemoveTree(const std::string& path) { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// nftw passes nothing of the caller's to its callback, so the two roots travel in these, one copy
// at a time.
std::string CopySource, CopyTarget;

int CopyEntry(const char* path, const struct stat* info, int kind, struct FTW*) {
  // With a source of /g/levelpacks, the entry /g/levelpacks/A/x keeps /A/x and lands under the
  // target.
  std::string target = CopyTarget + (path + CopySource.size());
  if (kind == FTW_D) return mkdir(target.c_str(), info->st_mode & 0777) == 0 || errno == EEXIST ? 0 : -1;
  std::ifstream in(path, std::ios::binary);
  std::ofstream out(target, std::ios::binary);
  out << in.rdbuf();
  return 0;
}

void CopyTree(const std::string& from, const std::string& to) {
  CopySource = from;
  CopyTarget = to;
  nftw(from.c_str(), CopyEntry, 16, FTW_PHYS);
}

}  // namespace

ScratchDir::ScratchDir(Contents contents) {
  char cwd[4096];
  previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
  char pattern[] = "/tmp/pushwright-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a scratch directory");
  path = pattern;
  if (chdir(path.c_str()) != 0) throw std::runtime_error("cannot enter the scratch directory");
  if (contents == Empty) return;
  const std::string gamedir = PUSHWRIGHT_GAMEDIR;
  for (const char* name : {"font.ttf", "font1.ttf", "graphics", "sound", "music"}) {
    std::string source = gamedir + "/" + name;
    if (access(source.c_str(), F_OK) == 0 && symlink(source.c_str(), name) != 0)
      throw std::runtime_error("cannot link " + source);
  }
  // Copied, not linked, so that changes to the packs stay in the scratch directory.
  if (contents == GameFilesAndPacks && access((gamedir + "/levelpacks").c_str(), F_OK) == 0)
    CopyTree(gamedir + "/levelpacks", path + "/levelpacks");
}

ScratchDir::~ScratchDir() {
  if (chdir(previous.c_str()) != 0) perror("chdir");
  RemoveTree(path);
}

void ScratchDir::WriteFile(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(path + "/" + relative, std::ios::binary);
  out << bytes;
}

std::string ScratchDir::ReadFile(const std::string& relative) const { return ReadBytes(path + "/" + relative); }

// lstat looks at the link itself, so a dangling link counts as existing.
bool ScratchDir::Exists(const std::string& relative) const {
  struct stat info;
  return lstat((path + "/" + relative).c_str(), &info) == 0;
}

void ScratchDir::MakeDir(const std::string& relative) const { mkdir((path + "/" + relative).c_str(), 0755); }

// A file that can't be opened reads as empty.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace harness
