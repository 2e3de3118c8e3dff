#pragma once
// The run state of one run of the game: input, the seeded generator, the transcript, the
// simulated services, the preference store, the scene registry, the clip libraries, the
// main-thread queue and the media state. Each of those keeps its own `X::Get()` facade, which
// reads the current context; a world holds the context that was current when it was made.
// Starting a fresh context (a test does it before each case) drops everything at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace krl {

class RuntimeContext {
 public:
  RuntimeContext() = default;
  ~RuntimeContext();
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;

  // The context the facades read; made on first use.
  static RuntimeContext& Current() { return current_ ? *current_ : MakeFirst(); }
  static std::shared_ptr<RuntimeContext> CurrentShared();
  // Makes a fresh context current. The old one goes once no world holds it any more.
  static void StartFresh();

  // The context's one T, made with T's default constructor on first use.
  template <class T>
  T& Get() {
    const std::size_t i = IndexOf<T>();
    if (i < slots_.size() && slots_[i]) return static_cast<Slot<T>*>(slots_[i].get())->value;
    return Make<T>(i);
  }
  // The current context's T, as `Current().Get<T>()` gives it, kept between asks: the facades
  // asked hundreds of times a frame (the random stream, the input) spare the look-up. A context
  // stops being current only at StartFresh, which moves `fresh_`, and it never drops a part
  // while it is current.
  template <class T>
  static T& CurrentPart() {
    static T* kept = nullptr;
    static std::uint64_t keptFresh = 0;
    if (keptFresh == fresh_) [[likely]]
      return *kept;
    return KeepPart(kept, keptFresh);
  }
  // The context's T when something has used it, else null.
  template <class T>
  T* Find() const {
    const std::size_t i = IndexOf<T>();
    if (i < slots_.size() && slots_[i]) return &static_cast<Slot<T>*>(slots_[i].get())->value;
    return nullptr;
  }

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot : SlotBase {
    T value{};
  };

  static std::size_t NextIndex();
  template <class T>
  static std::size_t IndexOf() {
    static const std::size_t index = NextIndex();
    return index;
  }
  template <class T>
  T& Make(std::size_t i) {
    if (i >= slots_.size()) slots_.resize(i + 1);
    auto slot = std::make_unique<Slot<T>>();
    T& value = slot->value;
    slots_[i] = std::move(slot);
    made_.push_back(i);
    return value;
  }
  static RuntimeContext& MakeFirst();
  // Apart, so that a part asked again costs a compare and no saved registers.
  template <class T>
  [[gnu::noinline]] static T& KeepPart(T*& kept, std::uint64_t& keptFresh) {
    T& part = Current().Get<T>();
    kept = &part;
    keptFresh = fresh_;  // read after Current(), which may have made the first context
    return part;
  }

  std::vector<std::unique_ptr<SlotBase>> slots_;
  std::vector<std::size_t> made_;  // slot indices in the order they were made
  static RuntimeContext* current_;
  static std::uint64_t fresh_;  // moved by each StartFresh; never 0, which no part is kept under
};

}  // namespace krl
