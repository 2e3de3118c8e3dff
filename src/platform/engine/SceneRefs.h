#pragma once
// The scene data a component class relies on, declared in one table per class beside its
// operations: the references a scene gives it (by member name, required or optional), the objects
// its code looks up by name when the scene starts, and the clips its code plays and on which of
// those objects. The scene binder sets references through these names; the scene validator reads
// the tables at every load.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Object.h"

namespace krl {

class Component;
class GameObject;
class Transform;

enum class Need : unsigned char { Required, Optional };

// Clip names, from literals or from a list the code already holds.
struct ClipNames {
  std::vector<std::string_view> names;
  ClipNames(std::initializer_list<std::string_view> l) : names(l) {}
  template <class R>
  requires(!std::is_convertible_v<const R&, std::string_view>) ClipNames(const R& range)
      : names(std::begin(range), std::end(range)) {}
};

struct RefEntry {
  enum class Kind : unsigned char {
    Ref,       // a member the scene sets
    Find,      // a member the code fills by looking up `object` by name when the scene starts
    Clips,     // `clips`, played on the object(s) of the reference `field` ("" = its own object)
    ClipList,  // the clip names the member `list` holds, played like Clips
  };
  Kind kind = Kind::Ref;
  std::string_view field;
  Need need = Need::Required;
  std::string_view object;  // Find
  std::string_view list;    // ClipList
  bool isList = false;      // Ref: a list of references

  // Ref: the number of targets the member holds (a single reference: 1 even when empty).
  size_t (*count)(const Component&) = nullptr;
  // Ref: the i-th target's object; null while that target is empty or gone.
  const GameObject* (*target)(const Component&, size_t) = nullptr;
  // Ref: sets the member (a list: appends) to the object or its component of the member's type;
  // false when the object has no such component.
  bool (*bind)(Component&, GameObject&) = nullptr;
  // Ref: empties the member.
  void (*clear)(Component&) = nullptr;
  // Ref and Find: whether an object can be the target (has a component of the member's type).
  bool (*accepts)(const GameObject&) = nullptr;
  // Ref and Find: the member's target type, for messages.
  std::string (*typeName)() = nullptr;

  std::vector<std::string_view> clips;                                 // Clips
  std::vector<std::string_view> (*names)(const Component&) = nullptr;  // ClipList
};

struct RefTable {
  const RefEntry* entries = nullptr;
  size_t count = 0;
  const RefTable* base = nullptr;
  // The reference of that member name, in this class or a base; null for none.
  const RefEntry* FindRef(std::string_view field) const;
};

// The name of a type without its namespace ("Animation"), for messages.
std::string ReadableTypeName(const char* mangled);

// Writes, once per object and member, that a reference the code needed was empty; the caller
// then skips what needed it.
void LogUnsetReference(const Component& owner, std::string_view field);

// True when `r` is set; an empty reference is logged once per object and member (the game goes on
// without it). Write it through KRL_HAS so that the member's name comes with it.
template <class T>
bool HasReference(const Component& owner, const Ref<T>& r, std::string_view field) {
  if (r) return true;
  LogUnsetReference(owner, field);
  return false;
}

namespace refs {

const GameObject* ObjectOf(const GameObject* go);
const GameObject* ObjectOf(const Transform* t);
const GameObject* ObjectOf(const Component* c);
Transform* TransformOf(GameObject& go);

template <class T>
bool IsA(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
// The object's first component that passes the test; null for none.
Component* FirstComponent(const GameObject& go, bool (*is)(const Component*));

template <class T>
T* Resolve(GameObject& go) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return &go;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return TransformOf(go);
  } else {
    return dynamic_cast<T*>(FirstComponent(go, &IsA<T>));
  }
}

template <class T>
bool Accepts(const GameObject& go) {
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
    return true;
  } else {
    return FirstComponent(go, &IsA<T>) != nullptr;
  }
}

template <class T>
std::string TypeName() {
  return ReadableTypeName(typeid(T).name());
}

template <auto M>
struct Member;

template <class C, class T, Ref<T> C::*M>
struct Member<M> {
  using Target = T;
  static constexpr bool kList = false;
  static size_t Count(const Component&) { return 1; }
  static const GameObject* At(const Component& c, size_t) {
    return ObjectOf(((static_cast<const C&>(c)).*M).get());
  }
  static bool Bind(Component& c, GameObject& go) {
    T* t = Resolve<T>(go);
    if (!t) return false;
    (static_cast<C&>(c).*M) = t;
    return true;
  }
  static void Clear(Component& c) { (static_cast<C&>(c).*M).Reset(); }
};

template <class C, class T, std::vector<Ref<T>> C::*M>
struct Member<M> {
  using Target = T;
  static constexpr bool kList = true;
  static size_t Count(const Component& c) { return ((static_cast<const C&>(c)).*M).size(); }
  static const GameObject* At(const Component& c, size_t i) {
    const auto& v = (static_cast<const C&>(c)).*M;
    return i < v.size() ? ObjectOf(v[i].get()) : nullptr;
  }
  static bool Bind(Component& c, GameObject& go) {
    T* t = Resolve<T>(go);
    if (!t) return false;
    (static_cast<C&>(c).*M).emplace_back(t);
    return true;
  }
  static void Clear(Component& c) { (static_cast<C&>(c).*M).clear(); }
};

template <auto M>
RefEntry MakeRef(std::string_view field, Need need) {
  using Mb = Member<M>;
  RefEntry e;
  e.kind = RefEntry::Kind::Ref;
  e.field = field;
  e.need = need;
  e.isList = Mb::kList;
  e.count = &Mb::Count;
  e.target = &Mb::At;
  e.bind = &Mb::Bind;
  e.clear = &Mb::Clear;
  e.accepts = &Accepts<typename Mb::Target>;
  e.typeName = &TypeName<typename Mb::Target>;
  return e;
}

template <auto M>
RefEntry MakeFind(std::string_view field, std::string_view object, Need need) {
  using Mb = Member<M>;
  RefEntry e;
  e.kind = RefEntry::Kind::Find;
  e.field = field;
  e.object = object;
  e.need = need;
  e.accepts = &Accepts<typename Mb::Target>;
  e.typeName = &TypeName<typename Mb::Target>;
  return e;
}

inline RefEntry MakePlaysOwn(ClipNames clips) {
  RefEntry e;
  e.kind = RefEntry::Kind::Clips;
  e.clips = std::move(clips.names);
  return e;
}

template <auto M>
RefEntry MakePlays(std::string_view on, ClipNames clips) {
  RefEntry e = MakePlaysOwn(std::move(clips));
  e.field = on;
  return e;
}

template <auto L>
struct ListMember;
template <class C, std::vector<std::string> C::*L>
struct ListMember<L> {
  static std::vector<std::string_view> Get(const Component& c) {
    const auto& v = (static_cast<const C&>(c)).*L;
    return {v.begin(), v.end()};
  }
};
// A member holding one clip name.
template <class C, std::string C::*L>
struct ListMember<L> {
  static std::vector<std::string_view> Get(const Component& c) {
    return {(static_cast<const C&>(c)).*L};
  }
};

template <auto L>
RefEntry MakePlaysListed(std::string_view list, std::string_view on) {
  RefEntry e;
  e.kind = RefEntry::Kind::ClipList;
  e.field = on;
  e.list = list;
  e.names = &ListMember<L>::Get;
  return e;
}

}  // namespace refs
}  // namespace krl

// Declares the class's scene data, chained to its base's. Inside, the entries name members of
// the class:
//   KRL_REFS(FistHit, Component, KRL_REF(ThisAC), KRL_REF(ThisIR), KRL_PLAYS(ThisAC, "DefenceHit"))
// The table is made in the class's source file, where the members' types are complete: one line
// there, KRL_REFS_DEFINE(FistHit), does it.
#define KRL_REFS(Class, Base, ...)                                                            \
  static const ::krl::RefTable* DeclaredRefs();                                               \
  const ::krl::RefTable* Refs() const override { return DeclaredRefs(); }                     \
  template <class Self = Class>                                                               \
  static const ::krl::RefTable* MakeDeclaredRefs() {                                          \
    static const ::krl::RefEntry kEntries[] = {__VA_ARGS__};                                  \
    static const ::krl::RefTable kTable{kEntries, std::size(kEntries), Base::DeclaredRefs()}; \
    return &kTable;                                                                           \
  }

#define KRL_REFS_DEFINE(Class) \
  const ::krl::RefTable* Class::DeclaredRefs() { return MakeDeclaredRefs<>(); }

// A reference (or a list of them) the scene must set, and one it may leave empty.
#define KRL_REF(Field) ::krl::refs::MakeRef<&Self::Field>(#Field, ::krl::Need::Required)
#define KRL_OPT(Field) ::krl::refs::MakeRef<&Self::Field>(#Field, ::krl::Need::Optional)
// A member the code fills when the scene starts from the object of that name, which the scene
// must hold (or, optional, may lack).
#define KRL_FINDS(Field, Object) \
  ::krl::refs::MakeFind<&Self::Field>(#Field, Object, ::krl::Need::Required)
#define KRL_FINDS_OPT(Field, Object) \
  ::krl::refs::MakeFind<&Self::Field>(#Field, Object, ::krl::Need::Optional)
// Clips the code plays (or asks about) on the object of a reference or found member, or on the
// component's own object: literals, or one list of names the code holds.
#define KRL_PLAYS(Field, ...) \
  ::krl::refs::MakePlays<&Self::Field>(#Field, ::krl::ClipNames{__VA_ARGS__})
#define KRL_PLAYS_OWN(...) ::krl::refs::MakePlaysOwn(::krl::ClipNames{__VA_ARGS__})
// The clip names a member holds, played on the own object or on that of a reference.
#define KRL_PLAYS_LISTED_OWN(List) ::krl::refs::MakePlaysListed<&Self::List>(#List, {})
#define KRL_PLAYS_LISTED(List, Field) \
  ((void)&Self::Field, ::krl::refs::MakePlaysListed<&Self::List>(#List, #Field))

// A scene reference the code is about to use: false, logged once per object and member, when the
// scene left it empty.
#define KRL_HAS(Field) ::krl::HasReference(*this, Field, #Field)
