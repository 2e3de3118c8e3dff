/*
 * Turns member functions into table entries that can be found by text and called through one
 * common signature. KRL_OP makes an entry whose thunk casts the component to its class and passes
 * the one argument the member takes. KRL_OPS puts the entries in a static table linked to the base
 * class's, and Find walks that chain. A member returning a Routine is called to create it, then
 * handed over to be started under the operation's name.
 */
#pragma once
// Operations by name. Each component class lists the members that clip events, invokes, routines
// started by name, messages and relays may call, in one table.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace krl {

class Component;
class Routine;

// An event or message carries all three; each operation takes the one its signature names.
struct OpArg {
  // Only a view: the caller's text must outlive the call.
  std::string_view s;
  int i = 0;
  float f = 0.0f;
  static OpArg None() { return {}; }
  static OpArg Str(std::string_view v) { return {v, 0, 0.0f}; }
  // Nothing is converted between fields: Int(5) sent to an operation that takes a float delivers
  // 0.
  static OpArg Int(int v) { return {{}, v, 0.0f}; }
  static OpArg Float(float v) { return {{}, 0, v}; }
};

using OpFn = void (*)(Component&, const OpArg&, std::string_view name);

struct OpEntry {
  // Also a view; KRL_OP fills it from a string literal, which lasts for the whole program.
  std::string_view name;
  OpFn fn;
};

struct OpTable {
  const OpEntry* entries = nullptr;
  size_t count = 0;
  const OpTable* base = nullptr;
  const OpEntry* Find(std::string_view name) const {
    // The class's own entries come first, so a derived entry hides a base entry of the same name.
    // A null base ends the walk.
    for (const OpTable* t = this; t; t = t->base)
      for (size_t i = 0; i < t->count; ++i)
        if (t->entries[i].name == name) return &t->entries[i];
    return nullptr;
  }
};

namespace detail {
void StartRoutineByOp(Component& c, Routine&& r, std::string_view name);

// Left undefined on purpose, so a member whose signature has no specialization below fails to
// compile.
template <auto M>
struct OpThunk;

template <class T, void (T::*M)()>
struct OpThunk<M> {
  // The cast is unchecked; it holds because the table comes from the component's own Ops().
  static void Call(Component& c, const OpArg&, std::string_view) { (static_cast<T&>(c).*M)(); }
};
template <class T, void (T::*M)(int)>
struct OpThunk<M> {
  static void Call(Component& c, const OpArg& a, std::string_view) { (static_cast<T&>(c).*M)(a.i); }
};
template <class T, void (T::*M)(float)>
struct OpThunk<M> {
  static void Call(Component& c, const OpArg& a, std::string_view) { (static_cast<T&>(c).*M)(a.f); }
};
template <class T, void (T::*M)(std::string)>
struct OpThunk<M> {
  static void Call(Component& c, const OpArg& a, std::string_view) {
    (static_cast<T&>(c).*M)(std::string(a.s));
  }
};
template <class T, void (T::*M)(const std::string&)>
struct OpThunk<M> {
  // The string is a temporary that dies when the call returns, so the member must copy it to keep
  // it.
  static void Call(Component& c, const OpArg& a, std::string_view) {
    (static_cast<T&>(c).*M)(std::string(a.s));
  }
};
template <class T, Routine (T::*M)()>
struct OpThunk<M> {
  static void Call(Component& c, const OpArg&, std::string_view name) {
    StartRoutineByOp(c, (static_cast<T&>(c).*M)(), name);
  }
};
template <class T, Routine (T::*M)(float)>
struct OpThunk<M> {
  static void Call(Component& c, const OpArg& a, std::string_view name) {
    StartRoutineByOp(c, (static_cast<T&>(c).*M)(a.f), name);
  }
};
template <class T, Routine (T::*M)(int)>
struct OpThunk<M> {
  static void Call(Component& c, const OpArg& a, std::string_view name) {
    StartRoutineByOp(c, (static_cast<T&>(c).*M)(a.i), name);
  }
};
template <class T, Routine (T::*M)(std::string)>
struct OpThunk<M> {
  // The member takes its text by value, as a routine may go on after this temporary is gone.
  static void Call(Component& c, const OpArg& a, std::string_view name) {
    StartRoutineByOp(c, (static_cast<T&>(c).*M)(std::string(a.s)), name);
  }
};
}  // namespace detail

template <auto M>
constexpr OpEntry MakeOp(std::string_view name) {
  // The member is a template argument, so a plain function pointer suffices and the entry carries
  // no state.
  return OpEntry{name, &detail::OpThunk<M>::Call};
}

}  // namespace krl

// One entry: KRL_OP(Portal, Assessment) names the member Portal::Assessment "Assessment".
#define KRL_OP(Class, Name) ::krl::MakeOp<&Class::Name>(#Name)

// Declares the class's table, chained to its base's:
//   KRL_OPS(Portal, Component, KRL_OP(Portal, Assessment), KRL_OP(Portal, WaitSignIn))
#define KRL_OPS(Class, Base, ...)                                                   \
  const ::krl::OpTable* Ops() const override {                                      \
    static const ::krl::OpEntry kEntries[] = {__VA_ARGS__};                         \
    static const ::krl::OpTable kTable{kEntries, std::size(kEntries), Base::Ops()}; \
    return &kTable;                                                                 \
  }
