#include "platform/engine/Routine.h"

#include <new>

namespace krl::detail {

namespace {

// Frames up to kLargest bytes, in classes kStep bytes apart, are carved from chunks and kept on a
// free list per class when they end; larger ones go to the heap. Chunks are never given back
// (a frame may end after everything else at exit): their number follows the most routines alive
// at once.
constexpr std::size_t kStep = 64;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kChunk = 64 * 1024;

struct FreeFrame {
  FreeFrame* next;
};

struct Pool {
  FreeFrame* free[kClasses] = {};
  char* bump = nullptr;  // the unused end of the newest chunk
  std::size_t left = 0;
};

[[maybe_unused]] Pool& ThePool() {
  thread_local Pool* pool = new Pool;
  return *pool;
}

[[maybe_unused]] std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer every frame is the heap's own, so that it can see a frame used after
// its routine ended.
void* AllocateRoutineFrame(std::size_t size) { return ::operator new(size); }
void FreeRoutineFrame(void* frame, std::size_t) noexcept { ::operator delete(frame); }
#else
void* AllocateRoutineFrame(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  Pool& pool = ThePool();
  const std::size_t k = ClassOf(size);
  if (FreeFrame* f = pool.free[k]) {
    pool.free[k] = f->next;
    return f;
  }
  const std::size_t bytes = (k + 1) * kStep;
  if (pool.left < bytes) {
    pool.bump = static_cast<char*>(::operator new(kChunk));
    pool.left = kChunk;
  }
  void* frame = pool.bump;
  pool.bump += bytes;
  pool.left -= bytes;
  return frame;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(frame);
    return;
  }
  Pool& pool = ThePool();
  FreeFrame* f = static_cast<FreeFrame*>(frame);
  const std::size_t k = ClassOf(size);
  f->next = pool.free[k];
  pool.free[k] = f;
}
#endif

}  // namespace krl::detail
