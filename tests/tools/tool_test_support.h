// Small helpers for the level-tool tests: a scratch directory, captured
// output, notation text as a file.
#ifndef PUSHWRIGHT_TESTS_TOOLS_TOOL_TEST_SUPPORT_H
#define PUSHWRIGHT_TESTS_TOOLS_TOOL_TEST_SUPPORT_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/level_packs.h"
#include "tools/levels/file_paths.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/notation_reader.h"
#include "tools/levels/tool_exit.h"
#include "tools/solver/puzzle.h"

inline std::string MicrobanPath() { return PUSHWRIGHT_SOURCE_DIR "/../shared/benchmarks/microban.xsb"; }

// A directory of its own for each test, removed afterwards.
class CScratchDir {
 public:
  CScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pushwright-tools-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data())) path = name.data();
  }
  ~CScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }

  std::string path;
};

// What a tool writes to one of its streams.
class CCapture {
 public:
  CCapture() : buffer(nullptr), size(0), stream(open_memstream(&buffer, &size)) {}
  ~CCapture() {
    fclose(stream);
    free(buffer);
  }
  std::string Text() {
    fflush(stream);
    return std::string(buffer, size);
  }
  FILE* Stream() { return stream; }

 private:
  char* buffer;
  size_t size;
  FILE* stream;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Every level of a notation text.
inline std::vector<CTextLevel> ReadLevels(const std::string& text) {
  FILE* file = fmemopen((void*)text.data(), text.size(), "rb");
  std::vector<CTextLevel> levels;
  if (text.empty() || !file) return levels;
  CNotationReader reader(file);
  CTextLevel level;
  while (reader.Next(level)) levels.push_back(level);
  fclose(file);
  return levels;
}

// The first level of a notation text as a game level; fails the test if refused.
inline void BuildFromText(const std::string& text, CLevelMap& map) {
  std::vector<CTextLevel> levels = ReadLevels(text);
  ASSERT_FALSE(levels.empty());
  std::string reason;
  ASSERT_TRUE(BuildLevelMap(levels[0], map, reason)) << reason;
}

// The puzzle of a level in the notation; fails the test if refused.
inline void PuzzleFromText(const std::string& text, CPuzzle& puzzle) {
  std::unique_ptr<CLevelMap> map(new CLevelMap());
  BuildFromText(text, *map);
  std::string reason;
  ASSERT_TRUE(BuildPuzzle(*map, puzzle, reason)) << reason;
}

#endif
