#pragma once
// What the game keeps in the data folder, by name, each declared once by the code that reads and
// writes it (a `KeptFiles::Declare` object beside that code), so that the data folder's check at
// start-up sees every one of them and a file the game starts keeping is named in one place.
// Declared before `main` by static objects: a program holds exactly the entries of the code it
// is built with, which is the code that can write them.
#include <string>
#include <string_view>
#include <vector>

namespace krl {

class KeptFiles {
 public:
  enum class Kind { Folder, File };
  struct Entry {
    Kind kind;
    std::string path;  // relative to the data folder: "Preferences.json", "services/saves"
    bool operator==(const Entry&) const = default;
  };

  // Declares one entry for the whole run of the program: `folder` (relative to the data folder,
  // "" for the data folder itself) and `name` in it.
  class Declare {
   public:
    Declare(Kind kind, std::string_view folder, std::string_view name);
  };

  // Every entry declared, each once: the folders first, each after the one it stands in, then
  // the files, both by name.
  static std::vector<Entry> All();
};

}  // namespace krl
