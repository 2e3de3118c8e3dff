#include "platform/store/KeptFiles.h"

#include <algorithm>
#include <utility>

namespace krl {

namespace {

// Made on first use, so a declaration in any source may come first.
std::vector<KeptFiles::Entry>& Declared() {
  static std::vector<KeptFiles::Entry> entries;
  return entries;
}

}  // namespace

KeptFiles::Declare::Declare(Kind kind, std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty()) path += '/';
  path.append(name);
  Declared().push_back({kind, std::move(path)});
}

std::vector<KeptFiles::Entry> KeptFiles::All() {
  std::vector<Entry> all = Declared();
  // Sorted, so the order does not depend on the order the sources were linked in; a folder's
  // name comes before the names inside it.
  std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    if (a.kind != b.kind) return a.kind == Kind::Folder;
    return a.path < b.path;
  });
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace krl
