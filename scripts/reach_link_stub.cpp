// Linked into `make reach`'s coverage build only. That build keeps every inline function, and so
// also the standard library's own that no code of the game calls; one of them names a function
// the library defines for itself and never exports. This definition only satisfies the link:
// nothing calls it (the plain build links without it), and a call would stop the program.
#include <cstdlib>
#include <filesystem>

void std::filesystem::__cxx11::path::_List::type(std::filesystem::__cxx11::path::_Type) noexcept {
  std::abort();
}
