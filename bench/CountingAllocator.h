#pragma once
// Counts every heap allocation of the benchmark program: include in exactly one source file of
// each benchmark (it replaces the global allocator, malloc and free underneath, as a pair).
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocs{0};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
