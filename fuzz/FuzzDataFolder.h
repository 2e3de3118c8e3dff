#pragma once
// A data folder of the fuzz target's own, emptied before each input: in memory where the
// machine has /dev/shm, since every state write is flushed to the disk.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace krl::fuzz {

class FuzzDataFolder {
 public:
  // The folder, empty, set as the data folder, with fresh service outcomes and queue.
  static const std::string& Fresh() {
    static const std::string& root = Make();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root, ec))
      std::filesystem::remove_all(e.path(), ec);
    DataFolder::Set(root);
    ServiceOutcomes::Reset();
    MainThreadQueue::Get().Clear();
    Transcript::Get().SetKeep(false);
    Transcript::Get().Clear();
    return root;
  }
  // Runs the main-thread queue for `frames` frames.
  static void Pump(int frames = 2) {
    for (int i = 0; i < frames; ++i) MainThreadQueue::Get().Pump();
  }
  // Stops the target when a file the backend found damaged was not kept exactly as it was.
  static void CheckKeptAside(const std::string& path, const std::uint8_t* data, std::size_t size) {
    auto kept = Files::ReadAll(path + ".damaged-1", Files::kMaxReadBytes);
    if (kept && Bytes(data, data + size) != *kept) std::abort();
  }

 private:
  static std::string& Root() {
    static std::string root;
    return root;
  }
  // Made once; removed when the fuzzer exits.
  static const std::string& Make() {
    std::error_code ec;
    std::string base = std::filesystem::is_directory("/dev/shm", ec)
                           ? std::string("/dev/shm")
                           : std::filesystem::temp_directory_path().string();
    std::string tmpl = base + "/krl-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    Root() = tmpl;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Root(), ignored);
    });
    return Root();
  }
};

}  // namespace krl::fuzz
