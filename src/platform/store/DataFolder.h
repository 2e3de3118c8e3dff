#pragma once
// The persistent data folder: every file the game keeps between runs lives here.
// Chosen explicitly (the runner's --data-dir, tests), else $XDG_DATA_HOME/krl, else
// ~/.local/share/krl. The folder is created the first time its path is asked for.
#include <string>
#include <string_view>

namespace krl {

class DataFolder {
 public:
  // The folder's path, without a trailing "/", so `Path() + "/name"` is a file in it. Creates the
  // folder on demand; a folder that cannot be created is logged once and its path still returned
  // (writes into it then fail and say so).
  static std::string Path();
  // A file in the folder: `File("x.json")` is `Path() + "/x.json"`.
  static std::string File(std::string_view name);
  // Uses this folder from now on; "" goes back to the environment's default. A relative path is
  // made absolute against the current directory now.
  static void Set(std::string_view path);
  // The folder the environment gives ($XDG_DATA_HOME/krl or ~/.local/share/krl); not created.
  static std::string Default();
};

}  // namespace krl
