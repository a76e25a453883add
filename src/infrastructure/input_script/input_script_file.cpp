/*
 * Reads a script file into memory piece by piece, has ParseInputScript turn the text into actions,
 * and reports failures at either stage as one line naming the file. The actions are handed over
 * only when both stages succeed.
 */
#include "infrastructure/input_script/input_script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "infrastructure/input_script/input_script_parser.h"

namespace Infrastructure::InputScript {

namespace {

// Lets the unique_ptr close the file on each return path below.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

LoadedScript LoadInputScriptFile(const std::string& path) {
  LoadedScript loaded;
  const std::string where = "input script " + path;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    loaded.error = where + ": cannot be read (" + std::strerror(errno) + ")";
    return loaded;
  }
  std::string text;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    text.append(buffer, read);
    // Checked after each piece, so an oversized file is given up at most one buffer past the
    // limit; exactly 1 MiB still passes.
    if (text.size() > MaxScriptBytes) {
      loaded.error = where + ": larger than " + std::to_string(MaxScriptBytes / 1024) + " KiB, not a script";
      return loaded;
    }
  }
  if (std::ferror(file.get())) {
    // A directory opens on Linux and fails only here.
    loaded.error = where + ": cannot be read (" + std::strerror(errno) + ")";
    return loaded;
  }
  ParsedScript parsed = ParseInputScript(text);
  if (parsed.error) {
    loaded.error = where + " line " + std::to_string(parsed.error->line) + ": " + parsed.error->message;
    return loaded;
  }
  loaded.actions = std::move(parsed.actions);
  return loaded;
}

}  // namespace Infrastructure::InputScript
