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

// The data folder held by this process alone while the lock lives: two runs on one folder would
// each write over the other's saves, purchases and index. The lock is the system's, on the
// folder itself, so it goes with the process however the process ends, and no file is left.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();
  // Takes the lock on `folder`; "" once held, else why it cannot be had ("in use by another
  // run", or the system's reason).
  std::string Take(const std::string& folder);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace krl
